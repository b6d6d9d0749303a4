// Heap blocks gathered to be taken in the order of their addresses.
#ifndef VOK_REGION_ADDRESS_ORDER_H
#define VOK_REGION_ADDRESS_ORDER_H

#include <stddef.h>

namespace vok::region {

class AddressOrder {
 public:
  AddressOrder() = default;
  ~AddressOrder();
  AddressOrder(const AddressOrder&) = delete;
  AddressOrder& operator=(const AddressOrder&) = delete;

  // Adds a block; false when memory for the list ran out (it is then
  // incomplete, and takes no more).
  bool Add(void* block);

  struct Range {
    void** first;
    void** last;
    void** begin() const { return first; }
    void** end() const { return last; }
  };
  // The blocks in the order they were added.
  Range Added() const { return {blocks_, blocks_ + size_}; }
  // The blocks, lowest address first.
  Range Sorted();

 private:
  void** blocks_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
  bool complete_ = true;
};

}  // namespace vok::region

#endif  // VOK_REGION_ADDRESS_ORDER_H
