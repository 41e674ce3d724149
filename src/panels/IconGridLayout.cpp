/*
 * Computes where the palette's bars and icons lie and finds the item under a point; IconGridItemAt
 * relies on the columns and tops that LayoutIconGrid stored for the same metrics.
 */
#include "panels/IconGridLayout.h"

IconGridMetrics IconGridMetricsFor(int clientWidth) {
    IconGridMetrics m;
    m.width = clientWidth < 10 ? 240 : clientWidth;
    m.columns = m.width >= 228 ? 3 : m.width >= 156 ? 2 : 1;
    // A width of 240 gives three cells of 78, with icons starting at 6, 84 and 162.
    m.cellWidth = (m.width - kGridMargin) / m.columns;
    return m;
}

int LayoutIconGrid(std::vector<PaletteItem>& items, std::vector<int>& tops, const IconGridMetrics& metrics) {
    tops.resize(items.size());
    int y = kGridMargin;
    int column = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        PaletteItem& item = items[i];
        if (!item.IsPiece()) {
            // A bar closes a partly filled icon row first. With three columns, a header at 6 puts
            // three pieces at 28 and a fourth at 130, for a total height of 238.
            if (column > 0)
                y += kGridIconRow;
            tops[i] = y;
            y += kGridBarHeight;
            column = 0;
            continue;
        }
        item.column = column;
        tops[i] = y;
        if (++column == metrics.columns) {
            y += kGridIconRow;
            column = 0;
        }
    }
    return (column > 0 ? y + kGridIconRow : y) + kGridMargin;
}

int IconGridItemAt(const std::vector<PaletteItem>& items, const std::vector<int>& tops,
                   const IconGridMetrics& metrics, int x, int y) {
    // The second bound covers items added since the last layout, which have no top yet.
    for (size_t i = 0; i < items.size() && i < tops.size(); ++i) {
        const PaletteItem& item = items[i];
        const int top = tops[i];
        if (item.header)
            continue;
        if (item.textRow) {
            if (x >= 0 && x < metrics.width && y >= top && y < top + kGridBarHeight)
                return static_cast<int>(i);
            continue;
        }
        const int left = metrics.IconLeft(item.column);
        if (x >= left && x < left + kGridIconSize && y >= top && y < top + kGridIconRow)
            return static_cast<int>(i);
    }
    return -1;
}
