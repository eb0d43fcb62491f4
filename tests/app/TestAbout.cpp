#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "app/KeyTileArt.h"
#include "app/TfrmAbout.h"
#include "controls/TOrvLabel.h"
#include "controls/WindowDrag.h"

using app::TfrmAbout;

class TestAbout : public QObject {
    Q_OBJECT

private slots:
    void placement_data() {
        QTest::addColumn<QRect>("mainWindow");
        QTest::addColumn<QPoint>("expected");
        // The box is 322 x 228 on a 1024 x 768 screen.
        QTest::newRow("centred over the main window")
            << QRect(100, 100, 720, 549) << QPoint(299, 260);
        QTest::newRow("left edge off the screen") << QRect(-400, 100, 300, 300) << QPoint(20, 136);
        QTest::newRow("top edge off the screen") << QRect(100, -300, 300, 300) << QPoint(89, 20);
        QTest::newRow("right edge beyond the screen")
            << QRect(900, 100, 300, 300) << QPoint(682, 136);
        QTest::newRow("too close to the bottom") << QRect(100, 500, 300, 300) << QPoint(89, 480);
        // (321 - 322) / 2 truncates to 0, so the box stays at 0 rather than 20.
        QTest::newRow("half a pixel left of the edge") << QRect(0, 0, 321, 227) << QPoint(0, 0);
    }
    void placement() {
        QFETCH(QRect, mainWindow);
        QFETCH(QPoint, expected);
        QCOMPARE(TfrmAbout::Placement(mainWindow, QSize(322, 228), QSize(1024, 768)), expected);
    }

    void layout() {
        TfrmAbout box;
        QCOMPARE(box.size(), QSize(322, 228));
        QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(box.Image1->geometry(), QRect(8, 12, 48, 48));
        QCOMPARE(box.XLabel1->Caption(), QStringLiteral("Skemvar"));
        QCOMPARE(box.XLabel1->ShadowColor(), controls::clSilver);
        QCOMPARE(box.lblVersion->Caption(), QStringLiteral("Version 1.0.1"));
        QVERIFY(box.OrvLabel1->WordWrap());
        QCOMPARE(box.Button1->geometry(), QRect(233, 195, 68, 24));
        QCOMPARE(box.Button1->text(), QStringLiteral("OK"));
        QCOMPARE(box.Image1->pixmap().toImage(),
                 app::KeyTileArt::image(app::KeyTileArt::kDesignSize));
    }

    void showingPlacesOverTheMainWindow() {
        QWidget main;
        main.setGeometry(200, 150, 500, 400);
        main.show();
        auto* box = new TfrmAbout(&main);
        box->show();
        const QSize screen = main.screen()->geometry().size();
        QCOMPARE(box->pos(), TfrmAbout::Placement(main.frameGeometry(), box->size(), screen));
        box->Button1->click();
        QVERIFY(!box->isVisible());
    }

    // The left button hands the box to the window system's move; the others
    // are followed by the box itself (the system's move ends on the left
    // button's release only).
    void mouseDownDragsFromTheBoundControls_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("drag");
        QTest::newRow("picture, left button") << "Image1" << int(Qt::LeftButton) << "system";
        QTest::newRow("picture, right button") << "Image1" << int(Qt::RightButton) << "own";
        QTest::newRow("title") << "XLabel1" << int(Qt::LeftButton) << "system";
        QTest::newRow("version") << "lblVersion" << int(Qt::MiddleButton) << "own";
        QTest::newRow("frame") << "Panel1" << int(Qt::LeftButton) << "system";
        QTest::newRow("description") << "OrvLabel1" << int(Qt::LeftButton) << "none";
        QTest::newRow("OK button") << "Button1" << int(Qt::RightButton) << "none";
    }
    void mouseDownDragsFromTheBoundControls() {
        QFETCH(QString, control);
        QFETCH(int, button);
        QFETCH(QString, drag);
        TfrmAbout box;
        int moves = 0;
        box.Drag->beginSystemMove = [&moves] {
            ++moves;
            return true;
        };
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto* target = box.findChild<QWidget*>(control);
        QVERIFY(target);
        // Panel1: a point on its frame line, clear of every child.
        const QPoint at = control == "Panel1" ? QPoint(160, 100) : QPoint(3, 3);
        QTest::mousePress(target, Qt::MouseButton(button), {}, at);
        QCOMPARE(moves, drag == QLatin1String("system") ? 1 : 0);
        QCOMPARE(box.Drag->following(), drag == QLatin1String("own"));
        QTest::mouseRelease(target, Qt::MouseButton(button), {}, at);
        QVERIFY(!box.Drag->following());
    }

    void rightButtonDragEndsOnItsOwnRelease() {
        TfrmAbout box;
        box.Drag->beginSystemMove = [] { return false; };
        box.move(100, 100);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QWindow* window = box.windowHandle();
        // The pointer as the window system reports it: at a screen point.
        auto at = [window](QPoint global) {
            QCoreApplication::processEvents();
            return window->mapFromGlobal(global);
        };
        const QPoint start = box.Image1->mapToGlobal(QPoint(20, 20));
        const QPoint origin = box.pos();

        QTest::mousePress(window, Qt::RightButton, {}, at(start));
        QTest::mouseMove(window, at(start + QPoint(30, 20)));
        QTRY_COMPARE(box.pos(), origin + QPoint(30, 20));
        // The left button's press and release do not end a right-button drag.
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at(start + QPoint(30, 20)));
        QTest::mouseMove(window, at(start + QPoint(50, 40)));
        QTRY_COMPARE(box.pos(), origin + QPoint(50, 40));
        QTest::mouseRelease(window, Qt::RightButton, {}, at(start + QPoint(50, 40)));
        QVERIFY(!box.Drag->following());

        // Once the right button is up, the box stays where it was left.
        QTest::mouseMove(window, at(start + QPoint(200, 150)));
        QTest::qWait(50);
        QCOMPARE(box.pos(), origin + QPoint(50, 40));
        QVERIFY(box.isVisible());
        QVERIFY(QWidget::mouseGrabber() == nullptr);
    }
};

QTEST_MAIN(TestAbout)
#include "TestAbout.moc"
