#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// What the shop sells: article number -> the shop's 14-digit product id.
class ShopTable {
public:
    struct Row {
        const char* article;
        const char* shopId;
    };

    explicit ShopTable(const std::vector<Row>& rows);

    // The shop id of the article, or null when the shop does not sell it.
    const std::string* Find(std::string_view article) const;
    bool Contains(std::string_view article) const { return Find(article) != nullptr; }
    const std::vector<Row>& Rows() const { return rows_; }

private:
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<Row> rows_;
    std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> ids_;
};

// The built-in rows, in the shop's order (ShopProducts.cpp).
const std::vector<ShopTable::Row>& ShopProductRows();
// The built-in table, built on the first call.
const ShopTable& GetShopProductTable();
