/*
 * Builds a catalogue item by moving its strings in; a price without a "/" is kept whole, since
 * find returns npos.
 */
#include "shell/campaign/InAppItem.h"

InAppItem::InAppItem(std::string itemSku, bool isConsumable, std::string_view itemPrice,
                     std::string nameKey, std::string descriptionKey)
    : sku(std::move(itemSku)),
      consumable(isConsumable),
      price(itemPrice.substr(0, itemPrice.find('/'))),
      name(std::move(nameKey)),
      description(std::move(descriptionKey)) {}
