// The class chain: one template per class, linked from the last class
// defined back to ObjectBase.
//
// A template knows its ObjectId and, for classes that can be re-created from
// a stream, how to make a fresh instance at its class defaults (the instance
// image).  The modules that define such classes install their factories with
// DefineFactory before the chain is used; SetUpClassChain does that for the
// whole add-in and runs at library load.
#pragma once

#include <cstddef>
#include <memory>

#include "runtime/object_id.h"
#include "runtime/streamable_object.h"

namespace morvane {

struct ClassTemplate {
  using Factory = std::unique_ptr<StreamableObject> (*)();

  const ClassTemplate* link = nullptr;  // the class defined just before; null for ObjectBase
  ObjectId id = object_id::kNone;
  std::string_view name;
  Factory makeInstance = nullptr;  // null: not re-creatable from a stream
};

class ClassChain {
 public:
  // The process's one chain.
  static ClassChain& Instance();

  // Links the templates in definition order and sets the head to the last
  // class defined.  Idempotent.
  void SetUp() noexcept;

  // Installs the instance factory of a class; false for an unknown ObjectId.
  bool DefineFactory(ObjectId id, ClassTemplate::Factory factory) noexcept;

  // Null until SetUp has run.
  const ClassTemplate* Head() const noexcept { return head_; }

  // Walks from the head; the first template with that ObjectId, or null.
  const ClassTemplate* FindClass(ObjectId id) const noexcept;

  // A fresh instance of the class at its defaults, or null when the class is
  // unknown or cannot be re-created from a stream.
  std::unique_ptr<StreamableObject> MakeInstance(ObjectId id) const;

  // Create by ObjectId: a fresh instance initialised by Load instead of by a
  // constructor.  Null when MakeInstance gives nothing.
  std::unique_ptr<StreamableObject> CreateByObjectId(ObjectId id, Stream& stream,
                                                     ObjectBase* owner) const;

 private:
  ClassChain() noexcept;

  ClassTemplate templates_[kClassDefinitions.size()];
  const ClassTemplate* head_ = nullptr;
};

}  // namespace morvane
