/*
 * Captures text instead of rasterising it: a painter opened on the device draws through the engine
 * from paintEngine(), which appends each text item to the list that items() and joined() read.
 * Nothing here empties that list, so repeated renders add up.
 */
#include "DrawnTexts.h"

#include <QPainterPath>
#include <QTextItem>

class DrawnTexts::Engine : public QPaintEngine {
public:
    // Claiming every feature keeps QPainter from emulating missing ones, which could replace the
    // original drawing calls.
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    // Shapes and pictures are not looked at.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    // Qt may split one string into several items, for instance where the font changes.
    void drawTextItem(const QPointF&, const QTextItem& item) override {
        items << Item{item.text(), item.font().underline()};
    }
    Type type() const override { return QPaintEngine::User; }

    QVector<Item> items;
};

DrawnTexts::DrawnTexts(QSize size) : size_(size), engine_(std::make_unique<Engine>()) {}

// Defined here because unique_ptr needs the complete Engine to delete it.
DrawnTexts::~DrawnTexts() = default;

const QVector<DrawnTexts::Item>& DrawnTexts::items() const {
    return engine_->items;
}

QString DrawnTexts::joined() const {
    QString all;
    for (const Item& item : engine_->items) all += item.text;
    return all;
}

QPaintEngine* DrawnTexts::paintEngine() const {
    return engine_.get();
}

int DrawnTexts::metric(PaintDeviceMetric metric) const {
    switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            // 25.4 mm per 96 pixels in integer arithmetic, rounded down: 96 pixels give 25.
            return size_.width() * 254 / 960;
        case PdmHeightMM:
            return size_.height() * 254 / 960;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // The scale factor itself stands for a ratio of 1.0, matching PdmDevicePixelRatio.
            return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
}
