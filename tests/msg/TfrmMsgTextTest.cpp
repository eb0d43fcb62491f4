// What the message dialog shows of the texts it is given: the message, its
// detail and the caption are shown as they are, "&" included; only the
// dialog's own button captions carry keyboard mnemonics.
#include <QPushButton>
#include <QTest>
#include <memory>

#include "DrawnTexts.h"
#include "controls/FormFonts.h"
#include "msg/MsgConstants.h"
#include "msg/TfrmMsg.h"

using namespace msg;

class TfrmMsgTextTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { controls::RegisterFormFonts(); }

    void textsAreShownAsTheyAre_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("shown");  // each painted in one piece
        const QString path = QStringLiteral("/home/u/R&D/pw & co.mdb");
        const QString tom = QStringLiteral("Tom & Jerry && Co");
        QTest::newRow("a path in the message") << path << "Skemvar" << QStringList{path};
        QTest::newRow("a path in the detail") << "Cannot open the database.|" + path << "Skemvar"
                                              << QStringList{"Cannot open the database.", path};
        QTest::newRow("single and doubled marks, message and detail")
            << tom + "|" + tom << "Skemvar" << QStringList{tom, tom};
        QTest::newRow("the caption") << "Saved." << tom << QStringList{tom, "Saved."};
        QTest::newRow("without a caption (another font)") << path << "" << QStringList{path};
        // A path too long for the screen wraps after its parts; the parts
        // painted one after the other are the whole path.
        QString longPath = QStringLiteral("/home/u/R&D/");
        for (int i = 0; i < 40; ++i) longPath += QStringLiteral("Sales&Marketing/");
        longPath += QStringLiteral("pw&co.mdb");
        QTest::newRow("a wrapped path")
            << "Cannot open|" + longPath << "Skemvar" << QStringList{"Cannot open", longPath};
        // A message too tall for the screen scrolls.
        QStringList tall;
        for (int i = 1; i <= 150; ++i) tall << QStringLiteral("Table R&D %1 && co").arg(i);
        QTest::newRow("a scrolling detail")
            << "The databases differ.|" + tall.join('\n') << "Skemvar"
            << QStringList{"The databases differ.", tall[0]};
    }
    void textsAreShownAsTheyAre() {
        QFETCH(QString, text);
        QFETCH(QString, caption);
        QFETCH(QStringList, shown);
        TfrmMsg dialog;
        dialog.Flags = MB_ICONSTOP;
        dialog.MsgText = text;
        dialog.MsgCaption = caption;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        if (QTest::currentDataTag() == QLatin1String("a wrapped path")) QVERIFY(dialog.WrapsText());
        if (QTest::currentDataTag() == QLatin1String("a scrolling detail"))
            QVERIFY(dialog.ScrollsText());

        DrawnTexts drawn(dialog.size());
        dialog.render(&drawn);
        const QString all = drawn.joined();
        qsizetype from = 0;
        for (const QString& piece : shown) {
            const qsizetype at = all.indexOf(piece, from);
            QVERIFY2(at >= 0, qPrintable(QStringLiteral("'%1' not in '%2'").arg(piece, all)));
            from = at + piece.size();
        }
        // The only button, Ok, has no mnemonic: nothing is underlined.
        for (const DrawnTexts::Item& item : drawn.items())
            QVERIFY2(!item.underlined, qPrintable(item.text));
        QCOMPARE(dialog.windowTitle(), caption);
    }

    // A certificate's fingerprint too wide for the screen (the offscreen
    // screen is 800x600) breaks between its bytes, after a ":".
    void fingerprintBreaksBetweenBytes_data() {
        QTest::addColumn<int>("seed");  // which bytes: their glyphs' widths move the break
        for (int seed : {11, 40, 77, 130, 201})
            QTest::newRow(qPrintable(QString::number(seed))) << seed;
    }
    void fingerprintBreaksBetweenBytes() {
        QFETCH(int, seed);
        QStringList bytes;
        for (int i = 0; i < 32; ++i)
            bytes << QStringLiteral("%1")
                         .arg((i * 37 + seed) % 256, 2, 16, QLatin1Char('0'))
                         .toUpper();
        const QString fingerprint = bytes.join(QLatin1Char(':'));
        TfrmMsg dialog;
        dialog.Flags = MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2;
        dialog.MsgCaption = QStringLiteral("Untrusted Certificate");
        dialog.MsgText = QStringLiteral(
                             "The certificate of SQL Server 'sql01' is not trusted (self-signed "
                             "certificate). Log in anyway?|Subject: CN=sql01\nSHA-256 "
                             "fingerprint: ") +
                         fingerprint;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.WrapsText());
        DrawnTexts drawn(dialog.size());
        dialog.render(&drawn);
        QVERIFY2(drawn.joined().contains(fingerprint), qPrintable(drawn.joined()));
        // The lines that hold a part of it: each but the last ends a byte.
        QStringList parts;
        for (const DrawnTexts::Item& item : drawn.items()) {
            const QString text = item.text.startsWith(QLatin1String("SHA-256 fingerprint: "))
                                     ? item.text.mid(21)
                                     : item.text;
            if (!text.isEmpty() && fingerprint.contains(text) && text.contains(QLatin1Char(':')))
                parts << text;
        }
        QVERIFY2(parts.size() >= 2, qPrintable(parts.join(QLatin1Char('|'))));
        QCOMPARE(parts.join(QString()), fingerprint);
        for (qsizetype i = 0; i + 1 < parts.size(); ++i)
            QVERIFY2(parts[i].endsWith(QLatin1Char(':')), qPrintable(parts.join(QLatin1Char('|'))));
    }

    // The buttons' own captions keep their mnemonics: Alt and the letter
    // choose them.
    void buttonCaptionsKeepTheirMnemonics() {
        TfrmMsg dialog;
        dialog.Flags = MB_YESNO;
        dialog.MsgText = QStringLiteral("Tom & Jerry && Co");
        dialog.MsgCaption = QStringLiteral("Skemvar");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.btYes->text(), QStringLiteral("&Yes"));
        QCOMPARE(dialog.btNo->text(), QStringLiteral("&No"));
        QTest::keyClick(&dialog, Qt::Key_N, Qt::AltModifier);
        QCOMPARE(dialog.ResultCode, IDNO);
    }
};

QTEST_MAIN(TfrmMsgTextTest)
#include "TfrmMsgTextTest.moc"
