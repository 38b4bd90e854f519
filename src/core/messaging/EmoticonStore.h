#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace velmira {

class Dm;

struct SavedText {
    int num = 0;
    QString text;
};

// The saved message texts of table Emoticon, by theme (1..7; 0 = all, for
// listing only). Database failures come out as AppError.
class EmoticonStore {
public:
    explicit EmoticonStore(Dm& dm) : m_dm(dm) {}

    static const QStringList& Themes();  // "전체", "사랑&우정", ...

    QList<SavedText> List(int theme) const;
    // Refuses an empty text ("저장할 내용이 없습니다.") and theme 0
    // ("저장할 테마를 선택하세요.") with AppError.
    int Save(int theme, const QString& text);
    void Remove(int num);

private:
    Dm& m_dm;
};

}  // namespace velmira
