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
//
// Owners and owned objects may end in any order.  Every object keeps the
// objects it owns that are alive in an intrusive list (linked when the owner
// is recorded, unlinked when the owned object ends, both O(1)).  An owned
// object that ends is forgotten as its owner's ErrorSource; an owner that
// ends leaves its owned objects without an owner (Owner() null), so their
// errors stop at themselves.  ErrorSource is therefore always null, the
// object itself or one of its living owned objects, and ReportError and
// ClearError never reach an object that has ended.
#pragma once

#include <cstdint>

#include "runtime/object_id.h"

namespace morvane {

class ObjectBase {
 public:
  static constexpr ObjectId kTypeId = object_id::kObjectBase;

  ObjectBase() noexcept = default;
  explicit ObjectBase(ObjectBase* owner) noexcept { LinkTo(owner); }
  // Leaves the owner (which forgets this object as its ErrorSource) and
  // leaves the objects this one owns without an owner.
  virtual ~ObjectBase();

  // An object is where its owner and its owned objects know it to be.
  ObjectBase(const ObjectBase&) = delete;
  ObjectBase& operator=(const ObjectBase&) = delete;

  // The ObjectId of the object's class, whatever its field values.
  virtual ObjectId TypeId() const noexcept { return kTypeId; }

  // The owner, or null: none was given, or it has ended.
  ObjectBase* Owner() const noexcept { return owner_; }
  std::uint32_t ErrorCode() const noexcept { return errorCode_; }
  ObjectBase* ErrorSource() const noexcept { return errorSource_; }
  bool HasError() const noexcept { return errorCode_ != 0; }

  // Clears the error state, first on the owned object that reported it.
  virtual void ClearError();
  // Records code with source and passes it to the owner as reported by this
  // object.  The source is null when the error arose here, or the owned
  // object that passed it up; a source that this object does not own (nor
  // is) is recorded as null, so that no ErrorSource can outlive its object.
  virtual void ReportError(ObjectBase* source, std::uint32_t code);
  virtual void SetErrorCode(std::uint32_t code);

 protected:
  // For objects re-created from a stream: Load records the owner in place of
  // the constructor.  An object loaded again moves to the owner given.
  void RecordOwner(ObjectBase* owner) noexcept;

 private:
  void LinkTo(ObjectBase* owner) noexcept;
  void Unlink() noexcept;

  ObjectBase* owner_ = nullptr;
  std::uint32_t errorCode_ = 0;
  ObjectBase* errorSource_ = nullptr;
  // The living objects this one owns, and this object's neighbours among
  // those of its owner.
  ObjectBase* firstOwned_ = nullptr;
  ObjectBase* previousOwned_ = nullptr;
  ObjectBase* nextOwned_ = nullptr;
};

// The ObjectId of object's class; 0 (no type) for a null object.
inline ObjectId TypeIdOf(const ObjectBase* object) noexcept {
  return object != nullptr ? object->TypeId() : object_id::kNone;
}

}  // namespace morvane
