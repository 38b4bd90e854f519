/*
 * Shows an analysis data set as a table whose column order, widths and visibility can be changed,
 * and keeps that layout per data set in an ini file. Logical column numbers are those of the
 * model, visual ones are positions on screen, and the horizontal header converts between them. The
 * column in use is remembered in m_column besides Qt's current index, so it is known even when
 * there are no rows. RestoreLayout needs the model to hold the data set's columns already.
 */
#include "ui/analysis/AnalysisGrid.h"

#include "core/analysis/AnalysisLayoutSettings.h"
#include "core/analysis/AnalysisModel.h"
#include "core/common/IniFile.h"
#include "ui/common/GridColumns.h"

#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

namespace velmira {

AnalysisGrid::AnalysisGrid(AnalysisModel* model, QWidget* parent) : QTableView(parent), m_model(model)
{
    setObjectName(QStringLiteral("DBGrid1"));
    setModel(model);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::CustomContextMenu);
    horizontalHeader()->setSectionsMovable(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    connect(this, &QWidget::customContextMenuRequested, this, &AnalysisGrid::RequestPopup);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &AnalysisGrid::ChooseColumn);
}

bool AnalysisGrid::SaveLayout(const QString& itemText) const
{
    // With nothing to store the answer is true, so a caller warns only about a failed write.
    if (!m_model->IsOpen() || itemText.isEmpty())
        return true;
    const QHeaderView* header = horizontalHeader();
    std::vector<std::pair<int, AnalysisColumnLayout>> columns;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const AnalysisColumn* column = m_model->Column(c);
        const bool hidden = header->isSectionHidden(c);
        // A hidden section is stored with width 0, which RestoreLayout takes as no width and so
        // keeps the fitted one. The visual index comes first in the pair to serve as the sort key.
        columns.push_back({header->visualIndex(c), {column->field, hidden ? 0 : header->sectionSize(c), !hidden}});
    }
    std::sort(columns.begin(), columns.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<AnalysisColumnLayout> layout;
    for (const auto& entry : columns)
        layout.push_back(entry.second);
    IniFile ini = IniFile::Velmira();
    return AnalysisLayoutSettings::Write(ini, itemText, layout);
}

void AnalysisGrid::RestoreLayout(const QString& itemText)
{
    QHeaderView* header = horizontalHeader();
    const int count = m_model->columnCount();
    QStringList fields;
    for (int c = 0; c < count; ++c) {
        // Defaults go on first, so a column that the stored layout lacks keeps them.
        header->setSectionHidden(c, m_model->Column(c)->hidden);
        fields << m_model->Column(c)->field;
    }
    GridColumns::Fit(this);
    const std::vector<AnalysisColumnLayout> layout = AnalysisLayoutSettings::Read(IniFile::Velmira(), itemText, fields);
    for (size_t visual = 0; visual < layout.size(); ++visual) {
        const int logical = int(fields.indexOf(layout[visual].field));
        if (logical < 0)
            continue;
        // When every stored field is found, each move puts one column in its final place and
        // shifts only those to its right. With A B C on screen and C A B stored, C moves from 2 to
        // 0, and the next two moves change nothing.
        header->moveSection(header->visualIndex(logical), int(visual));
        header->setSectionHidden(logical, !layout[visual].visible);
        if (layout[visual].width > 0)
            header->resizeSection(logical, layout[visual].width);
    }
    // The cursor stays in the column it was in, so a second condition or a
    // sort on the same column needs no walking back to it.
    const int column = CurrentColumnIndex();
    if (column >= 0 && m_model->rowCount() > 0)
        setCurrentIndex(m_model->index(0, column));
}

int AnalysisGrid::CurrentColumnIndex() const
{
    // The current cell decides, then the column last chosen, then the leftmost one shown. m_column
    // is checked against the model because it can outlive the columns it was chosen from.
    const QModelIndex current = currentIndex();
    if (current.isValid())
        return current.column();
    if (m_column >= 0 && m_column < m_model->columnCount() && !isColumnHidden(m_column))
        return m_column;
    const QHeaderView* header = horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual)
        if (!header->isSectionHidden(header->logicalIndex(visual)))
            return header->logicalIndex(visual);
    return -1;
}

const AnalysisColumn* AnalysisGrid::CurrentColumn() const
{
    return m_model->Column(CurrentColumnIndex());
}

void AnalysisGrid::SetCurrentColumn(const QString& field)
{
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (m_model->Column(c)->field.compare(field, Qt::CaseInsensitive) == 0)
            ChooseColumn(c);
}

void AnalysisGrid::ChooseColumn(int logical)
{
    // m_column is set first because an empty grid gets no current cell. Otherwise the cursor keeps
    // its row; with no current cell the row is -1 and max makes it 0.
    m_column = logical;
    if (m_model->rowCount() > 0)
        setCurrentIndex(m_model->index(std::max(0, currentIndex().row()), logical));
}

void AnalysisGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Losing the current cell must not lose the column: an invalid index leaves m_column alone,
    // and CurrentColumnIndex falls back on it.
    if (current.isValid())
        m_column = current.column();
}

QString AnalysisGrid::CurrentText() const
{
    return currentIndex().data(Qt::DisplayRole).toString();
}

QStringList AnalysisGrid::VisibleFields() const
{
    const QHeaderView* header = horizontalHeader();
    QStringList fields;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            fields << m_model->Column(logical)->field;
    }
    return fields;
}

void AnalysisGrid::HideCurrentColumn()
{
    const int column = CurrentColumnIndex();
    if (column < 0)
        return;
    const int row = currentIndex().row();
    setColumnHidden(column, true);
    // The cursor moves to the nearest column still shown.
    const QHeaderView* header = horizontalHeader();
    const int visual = header->visualIndex(column);
    // The search widens on both sides, right before left: from position 3 it tries 4, 2, 5, 1.
    // Positions off either end give logical index -1 and are skipped.
    for (int step = 1; step < header->count(); ++step) {
        for (const int candidate : {visual + step, visual - step}) {
            const int logical = header->logicalIndex(candidate);
            if (logical >= 0 && !header->isSectionHidden(logical)) {
                m_column = logical;
                if (row >= 0)
                    setCurrentIndex(m_model->index(row, logical));
                return;
            }
        }
    }
}

void AnalysisGrid::ShowHiddenColumns()
{
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (!isColumnHidden(c))
            continue;
        setColumnHidden(c, false);
        // A shown column without width would still be invisible. A width hint of 25 becomes 40.
        if (columnWidth(c) <= 0)
            setColumnWidth(c, std::clamp(sizeHintForColumn(c), 40, GridColumns::MaxWidth));
    }
}

void AnalysisGrid::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is dropped so that it cannot spoil the comparison with Shift alone.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && mods == Qt::ShiftModifier)) {
        const QRect cell = visualRect(currentIndex());
        // Without a current cell the rectangle is invalid and the menu opens at the viewport's top
        // left corner.
        RequestPopup(cell.isValid() ? cell.center() : QPoint(0, 0));
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void AnalysisGrid::RequestPopup(const QPoint& viewportPos)
{
    emit popupRequested(viewport()->mapToGlobal(viewportPos));
}

}  // namespace velmira
