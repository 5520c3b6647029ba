#include "TestDatabase.h"
#include "TestMain.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestPelvarSql : public QObject
{
    Q_OBJECT
private slots:
    void run_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("output"); // standard output | standard error
        auto row = [](const char* name, const QStringList& statements, int code, const char* output) {
            QTest::newRow(name) << statements << code << QString(output);
        };
        row("a new file, rows under a header", {"--create", "select gsmc, lxdh from gs"}, 0,
            "gsmc\tlxdh\n我的餐厅\t\n|");
        row("stops at an error",
            {"insert into fj (fjm) values ('大厅')", "select fjm from fj", "select * from nosuch",
             "select count(*) from fj", "--create"},
            1,
            TestDatabase::onServer() ? "fjm\n大厅\n|relation \"nosuch\" does not exist\n"
                                     : "fjm\n大厅\n|no such table: nosuch\n");
        row("the screens' dialect",
            {"--create", "insert into log (log, date) values ('#1#', #2026-12-6 8:0:0#)",
             "select top 1 log, date from log order by logid desc"},
            0, "log\tdate\n#1#\t2026-12-06 08:00:00\n|");
        row("no statement", {"--create"}, 2,
            "|usage: pelvar-sql [--data-dir DIR] [--database LOCATION] [--create] STATEMENT...\n"
            "       pelvar-sql [--data-dir DIR] --copy-to postgresql://user@host:port/dbname\n");
        // A mistyped folder leaves no fresh database (with an administrator without a password).
        row("no file, none made", {"select gsmc from gs"}, 3,
            "|pelvar-sql: %1 does not exist (--create makes a new one)\n");
    }
    void run()
    {
        QFETCH(QStringList, statements);
        QFETCH(int, code);
        QFETCH(QString, output);
        if (code == 3 && TestDatabase::onServer())
            QSKIP("the server's database is there already; only a file can be missing");
        QTemporaryDir dir;
        const QString folder = dir.filePath("new folder");
        QStringList options{"--data-dir", folder};
        if (TestDatabase::onServer()) { // the server's database, emptied
            TestDatabase t;
            options << "--database" << t.location();
        }
        QProcess p;
        p.start(PELVAR_SQL, options + statements);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), code);
        const QString file = QDir(folder).filePath("Pelvar.db");
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput() + "|" + p.readAllStandardError()),
                 output.contains("%1") ? output.arg(file) : output);
        QCOMPARE(QFile::exists(file), code < 2 && !TestDatabase::onServer());
        // Once there, the database opens without --create.
        if (code < 2) {
            p.start(PELVAR_SQL, options + QStringList{"select count(*) as n from gs"});
            QVERIFY(p.waitForFinished(30000));
            QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()) + QString::number(p.exitCode()), "n\n1\n0");
        }
    }

    // The folder keeps the database its programs open; a password is never written down.
    void databaseSetting()
    {
        QTemporaryDir dir;
        const QString unreachable = "postgresql://pelvar@127.0.0.1:1/restaurant";
        auto run = [&](const QStringList& options) {
            QProcess p;
            p.start(PELVAR_SQL, QStringList{"--data-dir", dir.path()} + options + QStringList{"select gsmc from gs"});
            p.waitForFinished(30000);
            return QString::number(p.exitCode()) + "|" + QString::fromUtf8(p.readAllStandardOutput()) + "|" +
                   QString::fromUtf8(p.readAllStandardError()).section('\n', 0, 0);
        };
        const QString refused = "1||数据库位置中不能含有密码，请把密码写入 ~/.pgpass 或环境变量 PGPASSWORD";
        QCOMPARE(run({"--database", "postgresql://pelvar:secret@127.0.0.1/restaurant"}), refused);
        QCOMPARE(run({"--database=postgresql://pelvar@127.0.0.1/restaurant?password=secret"}), refused);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList()); // nothing written

        const QString cannotConnect = "1||无法连接数据库服务器 " + unreachable + "：";
        QVERIFY2(run({"--database", unreachable}).startsWith(cannotConnect), "the reason follows");
        QVERIFY2(run({}).startsWith(cannotConnect), "kept for the next start");
        QCOMPARE(QFile::permissions(QDir(dir.path()).filePath("Pelvar.ini")) & 0x0077, QFileDevice::Permissions());
        QVERIFY(!QFile::exists(QDir(dir.path()).filePath("Pelvar.db")));
        QCOMPARE(run({"--database", "Pelvar.db", "--create"}), "0|gsmc\n我的餐厅\n|");
        QCOMPARE(run({}), "0|gsmc\n我的餐厅\n|");
        QCOMPARE(run({"--database", "/elsewhere/x.db"}).section('|', 0, 0), "1");
    }
};

PELVAR_TEST(TestPelvarSql)
#include "tst_PelvarSql.moc"
