/*
 * Serves the recipient list to a table view and remembers which rows are ticked. People and ticks
 * sit in two vectors matched by row, so both must change together. Views learn of changes through
 * the reset and dataChanged signals, and CheckedAddresses reads the ticks back for sending.
 */
#include "ui/messaging/EmailRecipientModel.h"

namespace velmira {

using namespace Qt::StringLiterals;

void EmailRecipientModel::SetPeople(std::vector<EmailRecipient> people)
{
    beginResetModel();
    m_people = std::move(people);
    // Sized from the new list, after the move. A fresh list starts fully ticked and earlier ticks
    // are lost.
    m_checked.assign(m_people.size(), 1);
    endResetModel();
}

void EmailRecipientModel::SetAllChecked(bool checked)
{
    std::fill(m_checked.begin(), m_checked.end(), char(checked));
    // With no rows the last index would be row -1, which is invalid, so no signal is sent.
    if (!m_people.empty())
        emit dataChanged(index(0, 1), index(rowCount() - 1, 1), {Qt::CheckStateRole});
}

QStringList EmailRecipientModel::CheckedAddresses() const
{
    QStringList out;
    // Addresses come out in row order, and duplicates are kept.
    for (size_t i = 0; i < m_people.size(); ++i)
        if (m_checked[i])
            out << m_people[i].email;
    return out;
}

int EmailRecipientModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_people.size());
}

int EmailRecipientModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant EmailRecipientModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= m_people.size())
        return {};
    const size_t row = size_t(index.row());
    if (index.column() == 1 && role == Qt::CheckStateRole)
        return m_checked[row] ? Qt::Checked : Qt::Unchecked;
    // Other roles get nothing, and column 1 has no display text, only its check box.
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
        case 0:
            return index.row() + 1;
        case 2:
            return m_people[row].name;
        case 3:
            return m_people[row].email;
        default:
            return {};
    }
}

bool EmailRecipientModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != 1 || role != Qt::CheckStateRole)
        return false;
    // Only Qt::Checked (2) ticks the row; a partial state (1) counts as unticked.
    m_checked[size_t(index.row())] = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags EmailRecipientModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Without this flag a view would draw the box but ignore clicks on it.
    if (index.column() == 1)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant EmailRecipientModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QString titles[] = {u"순번"_s, u"선택"_s, u"성명"_s, u"이메일"_s};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 4)
        return titles[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace velmira
