/*
 * Keeps a bucket of free objects and counts per concrete type, in a map built on first use;
 * Release files an object under its runtime type, the same key Acquire looks under.
 */
#include "framework/referencepool/ReferencePool.h"

namespace Korvath::Framework {

std::unordered_map<std::type_index, ReferencePool::Bucket>& ReferencePool::Buckets() {
    static std::unordered_map<std::type_index, Bucket> s_Buckets;
    return s_Buckets;
}

ReferencePool::Bucket& ReferencePool::BucketFor(std::type_index type) { return Buckets()[type]; }

void ReferencePool::Release(std::unique_ptr<IReference> reference) {
    if (!reference) return;
    const IReference& released = *reference;
    Bucket& bucket = BucketFor(typeid(released));
    reference->Clear();
    ++bucket.counts.released;
    --bucket.counts.using_;
    ++bucket.counts.unused;
    bucket.free.push_back(std::move(reference));
}

ReferencePoolCounts ReferencePool::CountsFor(std::type_index type) {
    // find instead of [] means that asking about an unused type adds no bucket.
    const auto it = Buckets().find(type);
    return it == Buckets().end() ? ReferencePoolCounts{} : it->second.counts;
}

// Call this with nothing borrowed: a later Release would start a fresh bucket at zero and take
// using_ to -1.
void ReferencePool::ClearAll() { Buckets().clear(); }

}  // namespace Korvath::Framework
