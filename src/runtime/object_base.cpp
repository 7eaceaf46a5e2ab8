#include "runtime/object_base.h"

namespace morvane {

ObjectBase::~ObjectBase() {
  if (owner_ != nullptr && owner_->errorSource_ == this) owner_->errorSource_ = nullptr;
}

void ObjectBase::SetErrorCode(std::uint32_t code) { errorCode_ = code; }

void ObjectBase::ReportError(ObjectBase* source, std::uint32_t code) {
  SetErrorCode(code);
  errorSource_ = source;
  if (owner_ != nullptr) owner_->ReportError(this, code);
}

void ObjectBase::ClearError() {
  if (errorSource_ != nullptr && errorSource_ != this) errorSource_->ClearError();
  errorSource_ = nullptr;
  errorCode_ = 0;
}

}  // namespace morvane
