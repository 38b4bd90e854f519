#pragma once

namespace velmira {

// The four settlement buttons: "현금", "카드", "외상", "적립금".
enum class SettleMode { Cash, Card, Credit, StoredValue };

}  // namespace velmira
