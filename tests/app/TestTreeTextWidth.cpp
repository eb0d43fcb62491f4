#include <QFontMetricsF>
#include <QTest>
#include <QWidget>
#include <algorithm>

#include "compare/core/TreeStore.h"
#include "compare/forms/NodeImageList.h"
#include "compare/forms/StoreTreeView.h"
#include "compare/forms/TreeTextWidth.h"

using compareforms::TreeTextWidth;

namespace {

// The width QFontMetricsF gives the widest line of a text.
qreal shapedWidth(const QFont& font, const QString& text) {
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

QFont withTreeSettings(QFont font) {
    return TreeTextWidth::unshaped().resolve(font);
}

}  // namespace

// Row texts measured by summing advances are exactly as wide as Qt lays
// them out, in the trees' font and in any other, whatever their script.
class TestTreeTextWidth : public QObject {
    Q_OBJECT

private slots:
    void measuresAsQtLaysOut_data() {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QString>("text");
        const QList<std::pair<const char*, QFont>> fonts = {
            {"tree font", withTreeSettings(QFont(QStringLiteral("Tahoma"), 8))},
            {"tree font, bold 14 pt",
             withTreeSettings(QFont(QStringLiteral("Tahoma"), 14, QFont::Bold))},
            {"tree font, serif", withTreeSettings(QFont(QStringLiteral("serif"), 11))},
            {"kerned font", QFont(QStringLiteral("Tahoma"), 8)},
            {"spaced letters",
             [] {
                 QFont font = withTreeSettings(QFont(QStringLiteral("Tahoma"), 8));
                 font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
                 return font;
             }()},
        };
        const QList<std::pair<const char*, QString>> texts = {
            {"kerning pairs", QStringLiteral("AVATAR To Ty We Yo LT P. \"Table0001\"")},
            {"ligatures", QStringLiteral("office fluff affine Tables")},
            {"Latin-1", QStringLiteral("Größe Überprüfung café naïve Ñandú ¿Qué? « » ±½")},
            {"Latin Extended-A", QStringLiteral("Łódź Škoda Ōsaka œuvre")},
            {"Greek and Cyrillic", QStringLiteral("Πίνακας Таблица Поле1")},
            {"combining marks", QStringLiteral("Cafe\u0301 n\u0303")},
            {"Arabic", QStringLiteral("Field جدول Table")},
            {"CJK", QStringLiteral("表名 Table")},
            {"surrogate pair", QStringLiteral("Notes \U0001F600 end")},
            {"tab", QStringLiteral("Default Value:\t=\"x\"")},
            {"soft hyphen", QStringLiteral("Fami\u00ADlie")},
            {"empty", QString()},
            {"lines", QStringLiteral("Validation Rule:\n>0 And <100\nand a longer third line")},
            {"long line", QStringLiteral("Description: ") + QString(300, QLatin1Char('W'))},
        };
        for (const auto& [fontName, font] : fonts) {
            for (const auto& [textName, text] : texts)
                QTest::addRow("%s, %s", fontName, textName) << font << text;
        }
    }

    void measuresAsQtLaysOut() {
        QFETCH(QFont, font);
        QFETCH(QString, text);
        TreeTextWidth widths(font);
        // Twice: the second time from the advances looked up the first.
        for (int pass = 0; pass < 2; ++pass) {
            const qreal measured = widths.textWidth(text);
            QVERIFY2(
                measured == shapedWidth(font, text),
                qPrintable(QStringLiteral("%1 != %2").arg(measured).arg(shapedWidth(font, text))));
        }
    }

    // However its font is set (inherited from the window, or set whole on
    // the view), a tree paints in a font whose rows can be summed.
    void theTreeKeepsAnUnkernedFont() {
        compare::TreeStore store;
        compareforms::NodeImageList images;
        QWidget window;
        window.setFont(QFont(QStringLiteral("Tahoma"), 8));
        auto* view = new compareforms::StoreTreeView(store, images, &window);
        QVERIFY(TreeTextWidth::summable(view->font()));
        QCOMPARE(view->font().pointSize(), 8);

        window.setFont(QFont(QStringLiteral("serif"), 13));
        QVERIFY(TreeTextWidth::summable(view->font()));
        QCOMPARE(view->font().pointSize(), 13);

        QFont kerned(QStringLiteral("Tahoma"), 10);
        kerned.setKerning(true);
        view->setFont(kerned);
        QVERIFY(TreeTextWidth::summable(view->font()));
        QCOMPARE(view->font().pointSize(), 10);
    }
};

QTEST_MAIN(TestTreeTextWidth)
#include "TestTreeTextWidth.moc"
