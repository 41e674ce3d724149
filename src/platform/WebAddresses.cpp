/*
 * Fills the address settings from build-time macros and keeps one shared, changeable copy.
 */
#include "platform/WebAddresses.h"

WebAddresses DefaultWebAddresses() {
    WebAddresses addresses;
    addresses.makerSite = SORVANE_MAKER_ADDRESS;
    addresses.shopCartBase = SORVANE_SHOP_CART_ADDRESS;
    addresses.shopHome = SORVANE_SHOP_HOME_ADDRESS;
    addresses.shopHostName = SORVANE_SHOP_HOST_NAME;
    return addresses;
}

// The defaults are copied in on the first call; later changes persist.
WebAddresses& GetWebAddresses() {
    static WebAddresses addresses = DefaultWebAddresses();
    return addresses;
}
