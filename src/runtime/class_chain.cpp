/*
 * Keeps one template per class in a fixed array and finds classes by following links from the last
 * definition back to the first. The constructor fills in ids and names only. Until SetUp links the
 * entries the head is null, so lookups, and creation from a stream with them, yield null.
 */
#include "runtime/class_chain.h"

namespace morvane {

ClassChain& ClassChain::Instance() {
  static ClassChain chain;
  return chain;
}

ClassChain::ClassChain() noexcept {
  for (std::size_t i = 0; i < kClassDefinitions.size(); ++i) {
    templates_[i].id = kClassDefinitions[i].id;
    templates_[i].name = kClassDefinitions[i].name;
  }
}

void ClassChain::SetUp() noexcept {
  templates_[0].link = nullptr;
  // With three definitions, entry 2 links to 1 and 1 to 0.
  for (std::size_t i = 1; i < kClassDefinitions.size(); ++i) templates_[i].link = &templates_[i - 1];
  head_ = &templates_[kClassDefinitions.size() - 1];
}

bool ClassChain::DefineFactory(ObjectId id, ClassTemplate::Factory factory) noexcept {
  // Scans the array, not the links, so factories can be installed before SetUp.
  for (auto& entry : templates_) {
    if (entry.id == id) {
      entry.makeInstance = factory;
      return true;
    }
  }
  return false;
}

const ClassTemplate* ClassChain::FindClass(ObjectId id) const noexcept {
  for (const ClassTemplate* entry = head_; entry != nullptr; entry = entry->link) {
    if (entry->id == id) return entry;
  }
  return nullptr;
}

std::unique_ptr<StreamableObject> ClassChain::MakeInstance(ObjectId id) const {
  const ClassTemplate* entry = FindClass(id);
  if (entry == nullptr || entry->makeInstance == nullptr) return nullptr;
  return entry->makeInstance();
}

std::unique_ptr<StreamableObject> ClassChain::CreateByObjectId(ObjectId id, Stream& stream,
                                                               ObjectBase* owner) const {
  auto object = MakeInstance(id);
  if (object) object->Load(stream, owner);
  return object;
}

}  // namespace morvane
