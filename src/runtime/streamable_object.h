// StreamableObject: the base of every class that can store itself in a
// stream and be re-created from one by its ObjectId.
#pragma once

#include "runtime/object_base.h"

namespace morvane {

class Stream;

class StreamableObject : public ObjectBase {
 public:
  static constexpr ObjectId kTypeId = object_id::kStreamableObject;

  using ObjectBase::ObjectBase;
  ObjectId TypeId() const noexcept override { return kTypeId; }

  // Reads back exactly what Store writes and records the owner.  Load sets
  // every field that the initialising constructor would set, because an
  // object re-created from a stream is never constructed with its arguments.
  virtual void Load(Stream& stream, ObjectBase* owner) = 0;
  virtual void Store(Stream& stream) const = 0;
};

}  // namespace morvane
