#pragma once

#include "core/cardterminal/CardNumberBuffer.h"
#include "core/cardterminal/CardReaderDecision.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace velmira {

class Dm;
class SerialLine;
struct SetupSettings;

// Member-card reader input of the customer workspace: keyboard-type readers
// through the grids' key presses, serial readers through their own line.
// Each completed read is looked up by customer number and turned into a
// decision the workspace carries out.
class CardReaderController : public QObject {
    Q_OBJECT

public:
    enum class Kind { None, Keyboard, Serial, Terminal };

    static inline const QString UnknownCustomerQuestion =
        QStringLiteral("등록되어 있지  않은 고객입니다.\r\r신규로 등록할 까요?..");
    static inline const QString UnreadableMessage = QStringLiteral("카드번호를 읽을 수 없습니다.");
    static inline const QString ChoosePortMessage = QStringLiteral("사용포트를 선택하세요");

    // "KBTYPE", "KBWEDGE": Keyboard; "KT2220", "JST1320", "MST1222": Serial;
    // "ZP2000", "TP3700", "TW2000": Terminal; anything else None.
    static Kind KindOf(const QString& reader);
    // "COM1" … "COM6" (letter case ignored).
    static bool IsReaderPort(const QString& port);

    explicit CardReaderController(Dm& dm, QObject* parent = nullptr);

    // Takes the reader kind, port and card-number position from the shop's
    // settings. A serial reader opens `line` (which must outlive this or be
    // owned by it) on the settings' port; a port that is not "COM1" … "COM6"
    // decides ChoosePortMessage, a port that will not open decides the
    // line's message; either way reading stays off. The buffer is emptied.
    void Start(const SetupSettings& settings, SerialLine* line = nullptr);
    void Stop();  // closes the serial line

    Kind ReaderKind() const { return m_kind; }
    bool SerialOpen() const;

    // A key pressed in a workspace grid. True when the reader took it (the
    // grid should not act on it): only for a keyboard-type reader, digits
    // and Enter.
    bool Key(int key, const QString& text);
    // Bytes from the serial reader (also connected to the line on Start).
    void Bytes(const QByteArray& bytes);

    const CardNumberBuffer& Buffer() const { return m_buffer; }

signals:
    void decided(const velmira::CardReaderDecision& decision);

private:
    void Handle(const CardRead& read);
    void Decide(const CardRead& read);
    void OnLineError(const QString& message);

    Dm& m_dm;
    Kind m_kind = Kind::None;
    CardNumberBuffer m_buffer;
    QPointer<SerialLine> m_line;
};

}  // namespace velmira
