/*
 * Cells start at Width and Height -1, and the table supplies the height.
 */
#include "ui/views/QRV_UI_TableCellView.h"

QRV_UI_TableCellView::QRV_UI_TableCellView() {
    setHeight(-1);
    setWidth(-1);
}
