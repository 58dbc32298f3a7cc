// A small integer per class, so that finding a component of a kind compares
// integers instead of type names. With GCC every failing dynamic_cast and every
// unequal typeid comparison compares mangled names with strcmp, and the UI, the
// animators and the renderers ask "is this component a T?" thousands of times a
// frame.
//
// A component's id is that of its most-derived class. Whether that class is a T
// (a base, an interface beside Component, or T itself) never changes, so the
// answer is worked out once with dynamic_cast, on the first component of that
// class asked about T, and kept with the pointer adjustment it needed. Ids are
// handed out on first use, on the main thread, like everything that touches nodes.
#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Korvath::Engine {

class Component;

using ComponentTypeId = std::uint32_t;

class ComponentType {
public:
    template <typename T>
    [[nodiscard]] static ComponentTypeId Of() {
        static const ComponentTypeId s_Id = IdOf(typeid(std::remove_cv_t<T>));
        return s_Id;
    }
    // The id of the component's most-derived class (set when it joins a node).
    [[nodiscard]] static ComponentTypeId IdOf(const std::type_info& type);

    // The component as a T, or null when its class is not one.
    template <typename T>
    [[nodiscard]] static T* Cast(Component* component);
    template <typename T>
    [[nodiscard]] static const T* Cast(const Component* component) {
        return Cast<T>(const_cast<Component*>(component));
    }

private:
    // Per (component class, asked class): unknown, not one, or the byte offset from
    // the Component subobject to the T subobject.
    static constexpr std::int32_t Unknown = INT32_MIN, NotOne = INT32_MIN + 1;
    static std::int32_t& Slot(ComponentTypeId dynamicType, ComponentTypeId asked) {
        if (dynamicType < s_Casts.size() && asked < s_Casts[dynamicType].size()) return s_Casts[dynamicType][asked];
        return GrowTo(dynamicType, asked);
    }
    static std::int32_t& GrowTo(ComponentTypeId dynamicType, ComponentTypeId asked);
    static inline std::vector<std::vector<std::int32_t>> s_Casts;
};

}  // namespace Korvath::Engine
