/*
 * Maintains the doubly linked list that ties an owner to its living owned objects, and passes
 * errors between them. Reports climb from owned object to owner; clearing descends through the
 * recorded sources.
 */
#include "runtime/object_base.h"

namespace morvane {

ObjectBase::~ObjectBase() {
  for (ObjectBase* owned = firstOwned_; owned != nullptr;) {
    // Read the successor first, as the link is cleared below.
    ObjectBase* const next = owned->nextOwned_;
    owned->owner_ = nullptr;
    owned->previousOwned_ = nullptr;
    owned->nextOwned_ = nullptr;
    owned = next;
  }
  firstOwned_ = nullptr;
  Unlink();
}

void ObjectBase::LinkTo(ObjectBase* owner) noexcept {
  owner_ = owner;
  if (owner == nullptr) return;
  // Links in front; previousOwned_ is already null here, in a new object or after Unlink.
  nextOwned_ = owner->firstOwned_;
  if (nextOwned_ != nullptr) nextOwned_->previousOwned_ = this;
  owner->firstOwned_ = this;
}

void ObjectBase::Unlink() noexcept {
  if (owner_ == nullptr) return;
  if (owner_->errorSource_ == this) owner_->errorSource_ = nullptr;
  if (previousOwned_ != nullptr) {
    previousOwned_->nextOwned_ = nextOwned_;
  } else {
    owner_->firstOwned_ = nextOwned_;
  }
  if (nextOwned_ != nullptr) nextOwned_->previousOwned_ = previousOwned_;
  owner_ = nullptr;
  previousOwned_ = nullptr;
  nextOwned_ = nullptr;
}

void ObjectBase::RecordOwner(ObjectBase* owner) noexcept {
  // Relinking to the same owner would make it forget this object as its error source.
  if (owner == owner_) return;
  Unlink();
  LinkTo(owner);
}

void ObjectBase::SetErrorCode(std::uint32_t code) { errorCode_ = code; }

void ObjectBase::ReportError(ObjectBase* source, std::uint32_t code) {
  SetErrorCode(code);
  const bool owned = source == nullptr || source == this || source->owner_ == this;
  errorSource_ = owned ? source : nullptr;
  if (owner_ != nullptr) owner_->ReportError(this, code);
}

void ObjectBase::ClearError() {
  // Without the test against this, a self-reported error would recurse endlessly.
  if (errorSource_ != nullptr && errorSource_ != this) errorSource_->ClearError();
  errorSource_ = nullptr;
  errorCode_ = 0;
}

}  // namespace morvane
