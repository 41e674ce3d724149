#pragma once

#include <string>
#include <vector>

#include "model/LayoutDocument.h"
#include "panels/ShopTable.h"

// The Buy Track cart: each piece once under its own article (flex, bridges,
// pairs and helix end pieces alike), purchasable scenery, then the turnout
// motors "74492" (K-Track "75491") and the decoders "74462" and "74467".
struct ShopCart {
    std::string text;                  // "id:count" entries joined by ","
    std::vector<std::string> missing;  // counted articles the shop does not sell, in order
};

ShopCart BuildShopCart(const LayoutDocument& document, const ShopTable& shop);

// Appends "id:count" (with a "," before it when the cart is not empty); nothing
// for a count of 0 or less or an article the shop does not sell.
void AppendCartItem(ShopCart& cart, const ShopTable& shop, const std::string& article, int count);

// The cart's web address: the shop's cart base address, "/cart/" and the entries.
std::string CartAddress(const std::string& base, const ShopCart& cart);

// The warning text listing the articles the shop does not sell.
std::string MissingArticlesText(const std::vector<std::string>& missing);
