/*
 * Looks up and changes attribute levels by id with a linear search in which the first match wins.
 */
#include "game/save/HasAttributeInfo.h"

namespace Korvath {

AttributeInfo* HasAttributeInfo::GetAttributeInfo(int attribute) {
    if (!Attributes) return nullptr;
    for (auto& a : *Attributes)
        if (a.Attribute == attribute) return &a;
    return nullptr;
}

// Forwards to the virtual overload, so a derived class's override also serves const callers.
const AttributeInfo* HasAttributeInfo::GetAttributeInfo(int attribute) const {
    return const_cast<HasAttributeInfo*>(this)->GetAttributeInfo(attribute);
}

// An id that is not in the list is ignored, not added.
void HasAttributeInfo::Update(int attribute, int level) {
    if (AttributeInfo* a = GetAttributeInfo(attribute)) a->Level = level;
}

void HasAttributeInfo::Reset() {
    if (!Attributes) return;
    for (auto& a : *Attributes) a.Level = 1;
}

}  // namespace Korvath
