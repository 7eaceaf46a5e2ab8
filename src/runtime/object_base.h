// ObjectBase: the root of every class of the add-in.
//
// Lifecycle in C++ terms:
//   instance image  = the default constructor (every field at its class default)
//   Init(owner)     = the constructor taking the owner (or, for an object
//                     re-created from a stream, Load, which records the owner)
//   Done            = the destructor; a derived destructor runs before its
//                     base's, which is the ancestor call the object model asks for
//   New / Destroy   = std::make_unique / the owning std::unique_ptr; the holder
//                     resets its pointer (clearing its reference) before the
//                     object is torn down
//
// Errors never travel as exceptions: an object that detects one calls its
// own ReportError(nullptr, code), which records the code and passes it up the
// chain of owners.
#pragma once

#include <cstdint>

#include "runtime/object_id.h"

namespace morvane {

class ObjectBase {
 public:
  static constexpr ObjectId kTypeId = object_id::kObjectBase;

  ObjectBase() noexcept = default;
  explicit ObjectBase(ObjectBase* owner) noexcept : owner_(owner) {}
  // An owner whose ErrorSource is this object forgets it, so that a later
  // ClearError on the owner never reaches a destroyed object.
  virtual ~ObjectBase();

  ObjectBase(const ObjectBase&) = delete;
  ObjectBase& operator=(const ObjectBase&) = delete;

  // The ObjectId of the object's class, whatever its field values.
  virtual ObjectId TypeId() const noexcept { return kTypeId; }

  ObjectBase* Owner() const noexcept { return owner_; }
  std::uint32_t ErrorCode() const noexcept { return errorCode_; }
  ObjectBase* ErrorSource() const noexcept { return errorSource_; }
  bool HasError() const noexcept { return errorCode_ != 0; }

  // Clears the error state, first on the owned object that reported it.
  virtual void ClearError();
  // Records code with source (null: this object itself) and passes it to the
  // owner as reported by this object.
  virtual void ReportError(ObjectBase* source, std::uint32_t code);
  virtual void SetErrorCode(std::uint32_t code);

 protected:
  // For objects re-created from a stream: Load records the owner in place of
  // the constructor.  The owner is recorded once and never changes.
  void RecordOwner(ObjectBase* owner) noexcept { owner_ = owner; }

 private:
  ObjectBase* owner_ = nullptr;
  std::uint32_t errorCode_ = 0;
  ObjectBase* errorSource_ = nullptr;
};

// The ObjectId of object's class; 0 (no type) for a null object.
inline ObjectId TypeIdOf(const ObjectBase* object) noexcept {
  return object != nullptr ? object->TypeId() : object_id::kNone;
}

}  // namespace morvane
