/*
 * A horizontal header for a grid table view that can draw a second row of band captions above the
 * column captions. When the view has bands and at least one column belongs to one, the header
 * doubles its height. It then paints each column's caption in the lower row through
 * InitSectionOption, and paints band captions across runs of neighbouring visible columns in the
 * top row. Band and column changes in the view refresh its geometry and repaint it.
 * WidthWithSortArrow builds the same section option to measure how much a sort arrow would cut
 * from a caption.
 */
#include "platform/grid/GridWidgets.h"

#include <QPainter>
#include <QStyleOptionHeader>

namespace sprout {

namespace {

// Bands count only when some column is assigned to one; bands that no column uses leave the header
// one row high.
bool HasBands(const TGridTableView *view)
{
    if (view->BandCount() == 0)
        return false;
    for (int i = 0; i < view->ColumnCount(); ++i)
        if (view->Column(i).BandIndex >= 0)
            return true;
    return false;
}

} // namespace

TGridBandedHeader::TGridBandedHeader(TGridTableView *view, QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent), fView(view)
{
    setSectionsMovable(true);
    setSectionsClickable(true);
    setHighlightSections(false);
    setSortIndicatorShown(true);
    // Section -1 shows no arrow on any column until a sort is set.
    setSortIndicator(-1, Qt::AscendingOrder);
    setDefaultAlignment(Qt::AlignCenter);
    // Either signal can add or remove the band row, so the height from sizeHint is recomputed and
    // the viewport repainted.
    connect(view, &TGridTableView::BandsChanged, this, [this]() {
        updateGeometry();
        viewport()->update();
    });
    connect(view, &TGridTableView::ColumnsChanged, this, [this]() {
        updateGeometry();
        viewport()->update();
    });
}

// The row is at least 21 pixels high, for example 21 for a 15-pixel font and 24 for an 18-pixel
// font.
int TGridBandedHeader::RowHeight() const { return std::max(21, fontMetrics().height() + 6); }

QSize TGridBandedHeader::sizeHint() const
{
    // The table reads only the height of its header's hint and gives the header its own width. Qt's hint
    // would measure the captions of up to 200 sections for a width nobody reads: for the feeding table more
    // than the rest of setting up the table.
    return QSize(length(), RowHeight() * (HasBands(fView) ? 2 : 1));
}

void TGridBandedHeader::InitSectionOption(QStyleOptionHeader &opt, const QRect &rect, int logicalIndex) const
{
    initStyleOption(&opt);
    // With bands, the section loses its top RowHeight so the caption sits in the lower row; for
    // example, a 42-pixel rectangle at top 0 becomes top 21, height 21.
    opt.rect = HasBands(fView) ? QRect(rect.left(), rect.top() + RowHeight(), rect.width(), rect.height() - RowHeight())
                               : rect;
    opt.section = logicalIndex;
    opt.textAlignment = Qt::AlignCenter;
    opt.iconAlignment = Qt::AlignCenter;
    // Sections past the view's column count keep the generic option, with no text or icon.
    if (logicalIndex < fView->ColumnCount()) {
        const TGridColumn &column = fView->Column(logicalIndex);
        opt.text = column.CaptionVisible ? column.Caption : QString();
        opt.icon = column.HeaderIcon;
    }
}

void TGridBandedHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    QStyleOptionHeader opt;
    InitSectionOption(opt, rect, logicalIndex);
    // Ascending maps to SortDown and descending to SortUp, so the arrow follows this mapping
    // rather than the enum names.
    if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex)
        opt.sortIndicator = sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                                       : QStyleOptionHeader::SortUp;
    style()->drawControl(QStyle::CE_Header, &opt, painter, this);
}

// The result is width grown by the part of the caption, text plus icon and margin, that the label
// rectangle cannot hold; for example, width 80, content 90 and label 70 give 100, and it is never
// less than width.
int TGridBandedHeader::WidthWithSortArrow(int logicalIndex, int width) const
{
    // The arrow takes its room from the caption's; the style draws the caption in what is left of the
    // section (its label rectangle) and cuts what does not fit.
    QStyleOptionHeader opt;
    InitSectionOption(opt, QRect(0, 0, width, RowHeight() * (HasBands(fView) ? 2 : 1)), logicalIndex);
    // SortDown is forced so the style keeps room for an arrow whether or not this column is
    // sorted.
    opt.sortIndicator = QStyleOptionHeader::SortDown;
    int content = opt.text.isEmpty() ? 0 : opt.fontMetrics.horizontalAdvance(opt.text);
    if (!opt.icon.isNull())
        content += style()->pixelMetric(QStyle::PM_SmallIconSize, &opt, this)
                   + (opt.text.isEmpty() ? 0 : style()->pixelMetric(QStyle::PM_HeaderMargin, &opt, this));
    const int label = style()->subElementRect(QStyle::SE_HeaderLabel, &opt, this).width();
    return width + std::max(0, content - label);
}

bool TGridBandedHeader::viewportEvent(QEvent *event)
{
    // Activation changes the user cannot see are swallowed before Qt handles the event.
    return !IsUnseenActivationChange(*this, event) && QHeaderView::viewportEvent(event);
}

void TGridBandedHeader::paintEvent(QPaintEvent *event)
{
    // Qt paints the column sections first; band captions then fill the top row that
    // InitSectionOption left free.
    QHeaderView::paintEvent(event);
    if (!HasBands(fView))
        return;
    // Band captions over the visible columns of each band, in visual order.
    QPainter painter(viewport());
    const int h = RowHeight();
    int v = 0;
    // Each pass gathers a run of consecutive visible sections with the same band index; hidden
    // sections are skipped without ending a run, so visual bands 0, hidden, 0, 1 draw two
    // captions.
    while (v < count()) {
        const int logical = logicalIndex(v);
        if (isSectionHidden(logical)) {
            ++v;
            continue;
        }
        // Unbanded columns and sections past the view's columns share -1, so a run of them draws
        // one header cell with no caption.
        const int band = logical < fView->ColumnCount() ? fView->Column(logical).BandIndex : -1;
        const int left = sectionViewportPosition(logical);
        int width = 0;
        while (v < count()) {
            const int l = logicalIndex(v);
            if (isSectionHidden(l)) {
                ++v;
                continue;
            }
            const int b = l < fView->ColumnCount() ? fView->Column(l).BandIndex : -1;
            if (b != band)
                break;
            width += sectionSize(l);
            ++v;
        }
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = QRect(left, 0, width, h);
        opt.section = 0;
        opt.textAlignment = Qt::AlignCenter;
        // A band index outside the view's bands leaves the caption empty.
        if (band >= 0 && band < fView->BandCount())
            opt.text = fView->Band(band).Caption;
        style()->drawControl(QStyle::CE_Header, &opt, &painter, this);
    }
}

} // namespace sprout
