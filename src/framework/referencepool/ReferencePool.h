// Recycles small short-lived objects (event arguments above all) by type so a busy
// frame allocates nothing. An object goes back with Release, which calls Clear()
// first; the counts let tests see that every borrowed object came home.
#pragma once

#include <cassert>
#include <memory>
#include <typeindex>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Korvath::Framework {

class IReference {
public:
    virtual ~IReference() = default;
    // Resets the fields that must not leak into the next borrower.
    virtual void Clear() = 0;
};

struct ReferencePoolCounts {
    int unused = 0;     // waiting in the pool
    int using_ = 0;     // borrowed and not yet released
    int acquired = 0;   // total Acquire calls
    int released = 0;   // total Release calls
    int created = 0;    // objects actually constructed
};

class ReferencePool {
public:
    template <typename T>
    [[nodiscard]] static std::unique_ptr<T> Acquire() {
        static_assert(std::is_base_of_v<IReference, T>);
        Bucket& bucket = BucketFor(typeid(T));
        ++bucket.counts.acquired;
        ++bucket.counts.using_;
        if (!bucket.free.empty()) {
            std::unique_ptr<IReference> ref = std::move(bucket.free.back());
            bucket.free.pop_back();
            --bucket.counts.unused;
            return std::unique_ptr<T>(static_cast<T*>(ref.release()));
        }
        ++bucket.counts.created;
        return std::make_unique<T>();
    }

    // Takes the object back under its dynamic type; null is ignored.
    static void Release(std::unique_ptr<IReference> reference);

    template <typename T>
    [[nodiscard]] static ReferencePoolCounts Counts() { return CountsFor(typeid(T)); }
    [[nodiscard]] static ReferencePoolCounts CountsFor(std::type_index type);
    // Drops every pooled object and every count (tests start from zero).
    static void ClearAll();

private:
    struct Bucket {
        std::vector<std::unique_ptr<IReference>> free;
        ReferencePoolCounts counts;
    };
    static Bucket& BucketFor(std::type_index type);
    static std::unordered_map<std::type_index, Bucket>& Buckets();
};

}  // namespace Korvath::Framework
