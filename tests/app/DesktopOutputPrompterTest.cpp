#include "app/DesktopOutputPrompter.h"

#include "DatBuilder.h"

#include <QFile>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

// The desktop's opener is replaced by a script on the search path that records what it was
// asked to open and exits as the case says.
class DesktopOutputPrompterTest : public QObject {
    Q_OBJECT

private slots:
    void theOpenersExitStatusTellsWhetherTheResultOpened();
};

void DesktopOutputPrompterTest::theOpenersExitStatusTellsWhetherTheResultOpened() {
    struct Case {
        const char* what;
        std::optional<int> exitStatus; // none: no opener at all
        bool bOpened;
    };
    const Case cases[] = {
        {"opened", 0, true},
        {"no program for the file", 3, false},
        {"the program failed", 4, false},
        {"no opener installed", std::nullopt, false},
    };
    const QByteArray path = qgetenv("PATH");
    for (const Case& c : cases) {
        const kerfan::test::TempDir bin;
        const QString asked = QString::fromStdString((bin / "asked").string());
        if (c.exitStatus) {
            QFile script(QString::fromStdString((bin / "xdg-open").string()));
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write(u"#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n"_s.arg(asked)
                             .arg(*c.exitStatus)
                             .toUtf8());
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", bin.Path().string().c_str());
        CDesktopOutputPrompter prompter;
        std::optional<bool> opened;
        prompter.OpenWithDesktop(u"/tmp/报表.xlsx"_s, [&](bool bOpened) { opened = bOpened; });
        QTRY_VERIFY_WITH_TIMEOUT(opened.has_value(), 20000);
        qputenv("PATH", path);
        QVERIFY2(*opened == c.bOpened, c.what);
        if (c.exitStatus) {
            QFile told(asked);
            QVERIFY(told.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromUtf8(told.readAll()), u"/tmp/报表.xlsx"_s);
        }
    }
}

QTEST_MAIN(DesktopOutputPrompterTest)
#include "DesktopOutputPrompterTest.moc"
