/*
 * Registers one factory for each list class under its object id; the factory makes a
 * default-constructed list without owner or items, and Load later fills it from the stream.
 */
#include "containers/container_classes.h"

#include <memory>

#include "containers/item_list.h"
#include "containers/sorted_string_list.h"
#include "runtime/class_chain.h"

namespace morvane {

void DefineContainerClasses() {
  ClassChain& chain = ClassChain::Instance();
  chain.DefineFactory(object_id::kItemList,
                      []() -> std::unique_ptr<StreamableObject> { return std::make_unique<ItemList>(); });
  chain.DefineFactory(object_id::kSortedStringList,
                      []() -> std::unique_ptr<StreamableObject> { return std::make_unique<SortedStringList>(); });
}

}  // namespace morvane
