/*
 * Fills a set of object-information lists record by record, through calls that return the builder
 * itself so they can be chained. Each call makes one record, copies its texts with SzDuplicate and
 * hands ownership to the matching list. The link between the calls is file_, the file named last:
 * every record but a file points to it, so File has to come before the records that belong to it.
 */
#include "support/information_builder.h"

#include "runtime/sz.h"

namespace morvane::test_support {

InformationBuilder::InformationBuilder(ObjectBase* owner) : lists_(objinfo::InformationLists::Create(owner)) {}

InformationBuilder& InformationBuilder::File(const char* path, std::uint64_t lastWriteTime) {
  auto file = std::make_unique<objinfo::FileInfo>();
  file->Path = SzDuplicate(path);
  file->LastWriteTime = lastWriteTime;
  file->Current = 1;
  // Taken before the move, which leaves file empty; the pointer is used only when the list has
  // accepted the record.
  objinfo::FileInfo* raw = file.get();
  if (lists_.Files->Insert(std::move(file)).Inserted()) {
    file_ = raw;
  } else {
    // The list did not take the new record, so raw may point to nothing; later records share the
    // file already listed under this path, which keeps its earlier time.
    file_ = lists_.Files->Find(path);
  }
  return *this;
}

objinfo::FileInfo* InformationBuilder::CurrentFile() {
  // Runs at most once per chain without a File call: File sets file_, so later records find it
  // set.
  if (file_ == nullptr) File("Framework.inc");
  return file_;
}

InformationBuilder& InformationBuilder::Object(const char* name, const char* ancestor) {
  auto record = std::make_unique<objinfo::ObjectInfo>();
  record->Name = SzDuplicate(name);
  record->AncestorName = SzDuplicate(ancestor);
  record->File = CurrentFile();
  lists_.Objects->Insert(std::move(record));
  return *this;
}

InformationBuilder& InformationBuilder::Method(const char* owner, const char* name, std::uint32_t kind,
                                               const char* arguments) {
  auto record = std::make_unique<objinfo::MethodInfo>();
  record->Kind = kind;
  record->OwnerName = SzDuplicate(owner);
  record->Name = SzDuplicate(name);
  record->File = CurrentFile();
  record->Arguments = SzDuplicate(arguments);
  lists_.Methods->Insert(std::move(record));
  return *this;
}

InformationBuilder& InformationBuilder::Variable(const char* owner, const char* name, std::uint32_t kind,
                                                 const char* definition) {
  auto record = std::make_unique<objinfo::VariableInfo>();
  record->Kind = kind;
  record->OwnerName = SzDuplicate(owner);
  record->Name = SzDuplicate(name);
  record->File = CurrentFile();
  record->Definition = SzDuplicate(definition);
  lists_.Variables->Insert(std::move(record));
  return *this;
}

InformationBuilder& InformationBuilder::Interface(const char* name, const char* ancestor) {
  auto record = std::make_unique<objinfo::InterfaceInfo>();
  record->Name = SzDuplicate(name);
  record->AncestorName = SzDuplicate(ancestor);
  record->File = CurrentFile();
  lists_.Interfaces->Insert(std::move(record));
  return *this;
}

InformationBuilder& InformationBuilder::InterfaceMethod(const char* owner, const char* name, const char* arguments) {
  auto record = std::make_unique<objinfo::InterfaceMethodInfo>();
  record->OwnerName = SzDuplicate(owner);
  record->Name = SzDuplicate(name);
  record->File = CurrentFile();
  record->Arguments = SzDuplicate(arguments);
  lists_.InterfaceMethods->Insert(std::move(record));
  return *this;
}

}  // namespace morvane::test_support
