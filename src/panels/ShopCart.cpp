/*
 * Counts the layout's pieces and scenery by article and writes them as cart entries, with turnout
 * motors and decoders worked out from the same counts. BuildShopCart finishes the counts first,
 * then sends the totals through AppendCartItem; counted articles the shop does not sell go to the
 * missing list.
 */
#include "panels/ShopCart.h"

#include <map>
#include <string_view>

#include "catalog/TrackCatalog.h"
#include "panels/TurnoutAccessories.h"

void AppendCartItem(ShopCart& cart, const ShopTable& shop, const std::string& article, int count) {
    if (count <= 0)
        return;
    const std::string* id = shop.Find(article);
    if (!id)
        return;
    if (!cart.text.empty())
        cart.text += ',';
    cart.text += *id + ":" + std::to_string(count);
}

ShopCart BuildShopCart(const LayoutDocument& document, const ShopTable& shop) {
    // The map is sorted by article, which fixes the order of the counted entries and of the
    // missing list.
    std::map<std::string, int> counts;
    const TrackCatalog& catalog = GetTrackCatalog();
    for (const Piece& piece : document.pieces)
        if (!piece.free && catalog.Find(piece.article))
            ++counts[piece.article];
    for (const SceneryItem& item : document.sceneryItems)
        if (shop.Contains(item.item))
            ++counts[item.item];
    // Turns the count of "74871" into groups of three, rounded up: 4 become 2. This has to come
    // before the loops that read the counts.
    if (const auto spokes = counts.find("74871"); spokes != counts.end())
        spokes->second = (spokes->second + 2) / 3;

    ShopCart cart;
    for (const auto& [article, n] : counts) {
        if (shop.Contains(article))
            AppendCartItem(cart, shop, article, n);
        else
            cart.missing.push_back(article);
    }
    // Runs over unsold articles too, so a turnout the shop lacks still adds its motors and
    // decoder.
    int motors = 0, kTrackMotors = 0, decoders62 = 0, decoders67 = 0;
    for (const auto& [article, n] : counts) {
        motors += MotorsPerPiece(article) * n;
        kTrackMotors += KTrackMotorsPerPiece(article) * n;
        const std::string_view decoder = DecoderFor(article);
        if (decoder == "74462")
            decoders62 += n;
        else if (decoder == "74467")
            decoders67 += n;
    }
    AppendCartItem(cart, shop, "74492", motors);
    AppendCartItem(cart, shop, "75491", kTrackMotors);
    AppendCartItem(cart, shop, "74462", decoders62);
    AppendCartItem(cart, shop, "74467", decoders67);
    return cart;
}

std::string CartAddress(const std::string& base, const ShopCart& cart) {
    return base + "/cart/" + cart.text;
}

std::string MissingArticlesText(const std::vector<std::string>& missing) {
    std::string text = "The following pieces are not available in the store and will be skipped:\n";
    for (const std::string& article : missing)
        text += "  " + article + "\n";
    return text;
}
