#pragma once

#include <QString>

#include <optional>

namespace velmira {

// How a serial line is set up: speed and character frame. Every device the
// program talks to runs at 9600 baud; the frame depends on the model.
struct SerialSettings {
    enum class Parity { None, Even, Odd };

    int baud = 9600;
    int dataBits = 8;
    Parity parity = Parity::None;
    int stopBits = 1;

    // The settings of a card terminal ("TP3700", "ZP2000", "TW2000": 8N1) or
    // a serial card reader ("KT2220": 7E1, "JST1320": 8N2, "MST1222": 8N1);
    // nullopt for any other model (keyboard readers, "NONE").
    static std::optional<SerialSettings> ForModel(const QString& model);

    // "9600 8N1", "9600 7E1": for messages and logs.
    QString Text() const;

    friend bool operator==(const SerialSettings&, const SerialSettings&) = default;
};

}  // namespace velmira
