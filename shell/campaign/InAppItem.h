#pragma once
#include <string>
#include <string_view>

// One item of the shop catalogue.
class InAppItem {
 public:
  // A price given as "1.99/2.49" keeps only the part before the "/".
  InAppItem(std::string itemSku, bool isConsumable, std::string_view itemPrice, std::string nameKey,
            std::string descriptionKey);

  std::string sku;          // the item id
  bool consumable = false;  // can be bought again and again
  std::string price;        // the catalogue price, a decimal number
  std::string name;         // translation key of its short name
  std::string description;  // translation key of its description
};
