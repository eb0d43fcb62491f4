#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QString>
#include <QVector>
#include <memory>

// A paint device that keeps the texts painted on it, in painting order, as
// the painter hands them to its engine (after any mnemonic "&" has been
// taken out), and whether each was drawn underlined. Render a widget on it
// to see what the user would read.
class DrawnTexts : public QPaintDevice {
public:
    struct Item {
        QString text;
        bool underlined = false;
    };

    explicit DrawnTexts(QSize size);
    ~DrawnTexts() override;

    const QVector<Item>& items() const;
    // Every text painted, one after the other.
    QString joined() const;

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    QSize size_;
    std::unique_ptr<Engine> engine_;
};
