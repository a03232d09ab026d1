// "ombrel split" and "ombrel rebuild" through the real executable: the pieces' names, the
// exit status and message of every way a run can end, and that a failure writes nothing.
#include <QDir>
#include <QDirIterator>
#include <QProcess>

#include "cli/CliFixture.h"
#include "tools/splitter/SplitMarker.h"

namespace ombrel::test {
namespace {

// Ten bytes, so the expected pieces can be written out in full.
const QByteArray kData = "0123456789";

// The CHL piece that splitting kData is expected to give: "012", the split marker, "789" and one
// NUL byte. With "3456" in the SRC piece, all ten bytes are covered.
QByteArray chlOf10() {
    return QByteArray("012") + QByteArray(kSplitMarker.data(), kSplitMarkerSize) + QByteArray("789") +
           QByteArray(1, '\0');
}

// A file of a case: its path relative to the case folder, and its exact bytes.
struct Given {
    QString name;
    QByteArray bytes;
};

// One run of the executable and everything expected of it. Rows with status 2 are the ones whose
// arguments are wrong.
struct Case {
    const char* what;
    QStringList arguments; // run in a fresh folder that holds the given files
    std::vector<Given> given;
    int status;
    QString error;                // what standard error says; empty: nothing there
    // This is compared both as a list of names and byte for byte, so any file written beyond these
    // fails the case.
    std::vector<Given> afterward; // every file of the folder afterwards
};

class SplitAndRebuild : public CommandLine {
protected:
    // Each case runs in its own folder "caseN", which holds an empty "dir". That lets --output
    // dir/... find a folder while nowhere/... does not.
    void check(const Case& c, int index) {
        SCOPED_TRACE(c.what);
        const QString folder = home.work() + QStringLiteral("/case%1").arg(index);
        QDir().mkpath(folder + QStringLiteral("/dir"));
        for (const Given& g : c.given) {
            writeFile(folder + QLatin1Char('/') + g.name, g.bytes);
        }
        QProcess process;
        // Relative arguments such as "a/report.pdf" resolve against the case folder.
        process.setWorkingDirectory(folder);
        process.start(ombrelExecutable(), c.arguments);
        ASSERT_TRUE(process.waitForFinished(30000));
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        // A failing run must still end by returning, not by a crash.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), c.status) << err.toStdString();
        // An empty expected error means standard error must be empty. Otherwise it must start with
        // "ombrel: " and contain the text.
        if (c.error.isEmpty()) {
            EXPECT_EQ(err, QString());
        } else {
            EXPECT_TRUE(err.startsWith(QStringLiteral("ombrel: ")) && err.contains(c.error))
                << err.toStdString();
        }
        QStringList names;
        // Lists every file, hidden ones included, in all subfolders. Folders themselves are not
        // listed, so the empty "dir" adds no name.
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            // Drops the folder and its slash, which leaves names like "dir/pieces.chl".
            names << it.next().mid(folder.size() + 1);
        }
        names.sort();
        QStringList expected;
        for (const Given& g : c.afterward) {
            expected << g.name;
            // Checks the content of each expected file. A missing file also shows up in the name
            // comparison below.
            EXPECT_EQ(readFile(folder + QLatin1Char('/') + g.name), g.bytes) << g.name.toStdString();
        }
        expected.sort();
        EXPECT_EQ(names, expected);
    }
};

TEST_F(SplitAndRebuild, EndsAsTheTableSays) {
    const QString s = QStringLiteral("split");
    const QString r = QStringLiteral("rebuild");
    const QString o = QStringLiteral("--output");
    const Given data{QStringLiteral("a/report.pdf"), kData};
    const Given chl{QStringLiteral("p.chl"), chlOf10()};
    const Given src{QStringLiteral("p.src"), "3456"};
    const auto named = [](const char* name, const QByteArray& bytes) {
        return Given{QString::fromUtf8(name), bytes};
    };
    // The rows state the naming rules. The output name loses everything from its first dot
    // ("my.pieces.x" gives "my.chl" and "my.src"). Rebuild adds ".dat" only to a name without a
    // dot, and a file already in place makes the run fail with status 1.
    const Case cases[] = {
        {"split beside the file",
         {s, QStringLiteral("a/report.pdf")},
         {data},
         0,
         {},
         {data, named("a/report.chl", chlOf10()), named("a/report.src", "3456")}},
        {"split to a name",
         {s, o, QStringLiteral("dir/pieces"), QStringLiteral("a/report.pdf")},
         {data},
         0,
         {},
         {data, named("dir/pieces.chl", chlOf10()), named("dir/pieces.src", "3456")}},
        {"split to a name.src",
         {s, o, QStringLiteral("dir/pieces.src"), QStringLiteral("a/report.pdf")},
         {data},
         0,
         {},
         {data, named("dir/pieces.chl", chlOf10()), named("dir/pieces.src", "3456")}},
        {"split to my.pieces.x",
         {s, o, QStringLiteral("dir/my.pieces.x"), QStringLiteral("a/report.pdf")},
         {data},
         0,
         {},
         {data, named("dir/my.chl", chlOf10()), named("dir/my.src", "3456")}},
        {"split never replaces",
         {s, QStringLiteral("a/report.pdf")},
         {data, named("a/report.src", "mine")},
         1,
         QStringLiteral("report.src exists already; it was not replaced"),
         {data, named("a/report.src", "mine")}},
        {"split an empty file",
         {s, QStringLiteral("e.txt")},
         {named("e.txt", "")},
         1,
         QStringLiteral("Invalid File. Process Aborted"),
         {named("e.txt", "")}},
        {"split a missing file",
         {s, QStringLiteral("none.txt")},
         {},
         1,
         QStringLiteral("Invalid File. Process Aborted"),
         {}},
        {"split into a missing folder",
         {s, o, QStringLiteral("nowhere/p"), QStringLiteral("a/report.pdf")},
         {data},
         1,
         QStringLiteral("Cannot create a file in"),
         {data}},
        {"split without a file", {s}, {}, 2, QStringLiteral("no file given"), {}},
        {"split two files",
         {s, QStringLiteral("x.a"), QStringLiteral("y.b")},
         {},
         2,
         QStringLiteral("split takes one file"),
         {}},
        {"split to a name without a base",
         {s, o, QStringLiteral("dir/.x"), QStringLiteral("a/report.pdf")},
         {data},
         2,
         QStringLiteral("--output needs"),
         {data}},
        {"rebuild beside the pieces",
         {r, QStringLiteral("p.src")},
         {chl, src},
         0,
         {},
         {chl, src, named("p.dat", kData)}},
        {"rebuild to a name without a dot",
         {r, o, QStringLiteral("dir/joined"), QStringLiteral("p.src")},
         {chl, src},
         0,
         {},
         {chl, src, named("dir/joined.dat", kData)}},
        {"rebuild to a full name",
         {r, o, QStringLiteral("dir/joined.pdf"), QStringLiteral("p.src")},
         {chl, src},
         0,
         {},
         {chl, src, named("dir/joined.pdf", kData)}},
        {"rebuild without the CHL piece",
         {r, QStringLiteral("p.src")},
         {src},
         1,
         QStringLiteral("'CHL' file is missing. Process Aborted"),
         {src}},
        {"rebuild with an empty SRC piece",
         {r, QStringLiteral("p.src")},
         {chl, named("p.src", "")},
         1,
         QStringLiteral("'SRC' file is missing. Process Aborted"),
         {chl, named("p.src", "")}},
        {"rebuild without a marker",
         {r, QStringLiteral("p.src")},
         {named("p.chl", QByteArray(40, 'x')), src},
         1,
         QStringLiteral("No split marker"),
         {named("p.chl", QByteArray(40, 'x')), src}},
        {"rebuild never replaces",
         {r, QStringLiteral("p.src")},
         {chl, src, named("p.dat", "mine")},
         1,
         QStringLiteral("p.dat exists already; it was not replaced"),
         {chl, src, named("p.dat", "mine")}},
        {"rebuild from a CHL piece",
         {r, QStringLiteral("p.chl")},
         {chl, src},
         2,
         QStringLiteral("the piece to rebuild from"),
         {chl, src}},
        {"rebuild without a piece", {r}, {}, 2, QStringLiteral("no piece given"), {}},
    };
    // The index gives each row a folder of its own, so no case sees another's files.
    int index = 0;
    for (const Case& c : cases) {
        check(c, index++);
    }
}

TEST_F(SplitAndRebuild, LogsLikeTheWindow) {
    const QString data = file(QStringLiteral("data.bin"), kData);
    const CliRun split = run({QStringLiteral("split"), data});
    ASSERT_EQ(split.status, 0) << split.err.toStdString();
    const QString base = home.work() + QStringLiteral("/data");
    // Exact lines, including the two spaces before "and", in the order they are printed.
    EXPECT_EQ(split.out, QStringList({QStringLiteral("Data file loaded"),
                                      QStringLiteral("File saved as: ") + base +
                                          QStringLiteral(".src  and ") + base + QStringLiteral(".chl"),
                                      QStringLiteral("Done processing Zsplit")}));
    // Rebuilding starts from the .src piece, and the .chl piece beside it is found by the shared
    // base name.
    const CliRun rebuild = run({QStringLiteral("rebuild"), base + QStringLiteral(".src")});
    ASSERT_EQ(rebuild.status, 0) << rebuild.err.toStdString();
    EXPECT_EQ(rebuild.out, QStringList({QStringLiteral("Source file loaded"),
                                        QStringLiteral("Finished rebuilding data file")}));
    // Shows that the rebuilt file holds the original ten bytes.
    EXPECT_EQ(readFile(base + QStringLiteral(".dat")), kData);
}

} // namespace
} // namespace ombrel::test
