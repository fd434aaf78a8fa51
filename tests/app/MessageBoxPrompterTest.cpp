#include "app/MessageBoxPrompter.h"
#include "app/OpenFileDlgEx.h"

#include "DatBuilder.h"
#include "model/FilePath.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

class MessageBoxPrompterTest : public QObject {
    Q_OBJECT

private slots:
    void messageShowsTextAndCaption();
    void openDialogHandsBackFilesAndAppendBox();
    void cancelledOpenDialog();
};

namespace {

// Runs answer on the modal window once it is up.
template <typename Dialog, typename Answer> void WhenModal(Answer answer) {
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        answer(dialog);
    });
}

} // namespace

void MessageBoxPrompterTest::messageShowsTextAndCaption() {
    QString text;
    QString caption;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        caption = box->windowTitle();
        box->button(QMessageBox::Ok)->click();
    });
    CMessageBoxPrompter().ShowMessage(nullptr, u"文件不存在！"_s, u"文件打开错误"_s);
    QCOMPARE(text, u"文件不存在！"_s);
    QCOMPARE(caption, u"文件打开错误"_s);
}

void MessageBoxPrompterTest::openDialogHandsBackFilesAndAppendBox() {
    kerfan::test::TempDir dir;
    kerfan::test::WriteBytes(dir / "1.dat", "");
    kerfan::test::WriteBytes(dir / "2.dat", "");
    const QString folder = QString::fromStdString(kerfan::PathToUtf8(dir.Path()));
    WhenModal<COpenFileDlgEx>([&](COpenFileDlgEx* dialog) {
        dialog->setDirectory(folder);
        dialog->findChild<QLineEdit*>()->setText(u"\"2.dat\" \"1.dat\""_s);
        dialog->AppendBox()->click();
        QMetaObject::invokeMethod(dialog, "accept");
    });
    QStringList paths;
    bool bAppend = false;
    QVERIFY(CMessageBoxPrompter().ChooseOpenFiles(nullptr, &paths, &bAppend));
    QCOMPARE(paths, (QStringList{folder + u"/2.dat"_s, folder + u"/1.dat"_s}));
    QVERIFY(bAppend);
}

void MessageBoxPrompterTest::cancelledOpenDialog() {
    WhenModal<COpenFileDlgEx>([](COpenFileDlgEx* dialog) { dialog->reject(); });
    QStringList paths;
    bool bAppend = false;
    QVERIFY(!CMessageBoxPrompter().ChooseOpenFiles(nullptr, &paths, &bAppend));
    QVERIFY(paths.isEmpty());
}

QTEST_MAIN(MessageBoxPrompterTest)
#include "MessageBoxPrompterTest.moc"
