#include "customers/ZipcodeBook.h"

#include "common/AppError.h"
#include "db/Schema.h"

#include <QDir>
#include <QFile>

namespace velmira {

using namespace Qt::StringLiterals;

QString ZipcodeRow::AddressLine1() const
{
    return sido + u' ' + gugun + u' ' + dong + u' ' + ri + u' ' + iland;
}

QList<ZipcodeRow> ZipcodeBook::FindByDong(Dm& dm, const QString& text)
{
    QList<ZipcodeRow> rows;
    if (text.isEmpty())
        return rows;
    QSqlQuery q = dm.Run(
        u"SELECT Num, Zipcode, Sido, Gugun, Dong, Ri, Bunji, iland, abulk FROM \"Zipcode\" "
        "WHERE instr(Dong, ?) > 0 ORDER BY Dong, Num"_s,
        {text});
    while (q.next()) {
        ZipcodeRow r;
        r.num = q.value(0).toLongLong();
        r.zipcode = q.value(1).toString();
        r.sido = q.value(2).toString();
        r.gugun = q.value(3).toString();
        r.dong = q.value(4).toString();
        r.ri = q.value(5).toString();
        r.bunji = q.value(6).toString();
        r.iland = q.value(7).toString();
        r.abulk = q.value(8).toString();
        rows.append(r);
    }
    return rows;
}

bool ZipcodeBook::SplitCsvLine(const QString& line, QStringList* fields)
{
    fields->clear();
    QString current;
    bool quoted = false;
    bool fieldStart = true;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < line.size() && line.at(i + 1) == u'"') {
                    current += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                current += c;
            }
        } else if (c == u'"' && fieldStart) {
            quoted = true;
            fieldStart = false;
        } else if (c == u',') {
            *fields << current;
            current.clear();
            fieldStart = true;
        } else {
            current += c;
            fieldStart = false;
        }
    }
    *fields << current;
    return !quoted;
}

int ZipcodeBook::LoadCsv(Dm& dm, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw AppError(
            u"우편번호 파일을 열 수 없습니다: %1 (%2)"_s.arg(QDir::toNativeSeparators(path), file.errorString()));
    const QString text = QString::fromUtf8(file.readAll());
    QStringList lines = text.split(u'\n');
    const TableDef& table = Schema::Require(u"Zipcode"_s);
    const QStringList wanted{u"Zipcode"_s, u"Sido"_s,  u"Gugun"_s, u"Dong"_s,
                             u"Ri"_s,      u"Bunji"_s, u"iland"_s, u"abulk"_s};

    QStringList header;
    if (lines.isEmpty() || !SplitCsvLine(lines.first().remove(u'\r').remove(QChar(0xFEFF)), &header))
        throw AppError(u"우편번호 파일의 1번째 줄(머리글)이 잘못되었습니다."_s);
    QList<int> columnOf;  // position in a line of each wanted column
    for (const QString& w : wanted) {
        int found = -1;
        for (int i = 0; i < header.size(); ++i)
            if (header.at(i).trimmed().compare(w, Qt::CaseInsensitive) == 0)
                found = i;
        if (found < 0)
            throw AppError(u"우편번호 파일의 1번째 줄(머리글)에 %1 열이 없습니다."_s.arg(w));
        columnOf << found;
    }

    QList<QStringList> records;
    for (qsizetype n = 1; n < lines.size(); ++n) {
        QString line = lines.at(n);
        line.remove(u'\r');
        if (line.trimmed().isEmpty())
            continue;
        QStringList fields;
        if (!SplitCsvLine(line, &fields) || fields.size() != header.size())
            throw AppError(u"우편번호 파일의 %1번째 줄이 잘못되었습니다: 열의 수가 머리글과 다릅니다."_s.arg(n + 1));
        QStringList values;
        for (int i = 0; i < wanted.size(); ++i) {
            const QString v = fields.at(columnOf.at(i)).trimmed();
            const FieldDef* f = table.Field(wanted.at(i));
            if (v.size() > f->size)
                throw AppError(u"우편번호 파일의 %1번째 줄이 잘못되었습니다: %2 값이 %3자를 넘습니다."_s.arg(n + 1)
                                   .arg(wanted.at(i))
                                   .arg(f->size));
            values << v;
        }
        records << values;
    }

    Dm::Transaction tx(dm);
    dm.Run(u"DELETE FROM \"Zipcode\""_s);
    QSqlQuery insert(dm.Db());
    insert.prepare(
        u"INSERT INTO \"Zipcode\" (Zipcode, Sido, Gugun, Dong, Ri, Bunji, iland, abulk) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s);
    for (const QStringList& values : records) {
        for (int i = 0; i < values.size(); ++i)
            insert.bindValue(i, values.at(i));
        if (!insert.exec())
            throw AppError(u"우편번호를 저장할 수 없습니다."_s);
    }
    dm.NotifyTableChanged(u"Zipcode"_s);
    tx.Commit();
    return int(records.size());
}

}  // namespace velmira
