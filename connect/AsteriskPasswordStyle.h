#pragma once

#include <QProxyStyle>

namespace dbconnect {

// Masks a password edit with "*" whatever the platform style draws.
class AsteriskPasswordStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace dbconnect
