/*
 * Keeps the rows as given and copies them into a hash map for lookups; if an article is repeated,
 * its first id stands.
 */
#include "panels/ShopTable.h"

ShopTable::ShopTable(const std::vector<Row>& rows) : rows_(rows) {
    ids_.reserve(rows.size());
    for (const Row& row : rows)
        ids_.emplace(row.article, row.shopId);
}

const std::string* ShopTable::Find(std::string_view article) const {
    const auto it = ids_.find(article);
    return it == ids_.end() ? nullptr : &it->second;
}

const ShopTable& GetShopProductTable() {
    static const ShopTable table(ShopProductRows());
    return table;
}
