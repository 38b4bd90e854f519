#pragma once

#include "core/messaging/EmailRecipients.h"

#include <QAbstractTableModel>

#include <vector>

namespace velmira {

// The e-mail form's list: "순번", "선택" (a check box), "성명", "이메일".
// Kept as plain rows so a list of every customer fills at once.
class EmailRecipientModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetPeople(std::vector<EmailRecipient> people);
    void SetAllChecked(bool checked);
    QStringList CheckedAddresses() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<EmailRecipient> m_people;
    std::vector<char> m_checked;
};

}  // namespace velmira
