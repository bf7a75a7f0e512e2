// A bounded fuzz run over a workbook with every feature the files hold:
// damaged parts, damaged packages and exchanged parts must each be refused
// with a reason (1004) or read into a model that saves and opens again.
// MAVO_FUZZ_ITERATIONS and MAVO_FUZZ_SEED lengthen or vary a run by hand.
#include "PackageFixture.h"

#include <QRandomGenerator>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

quint32 g_seed = 0;
int g_iteration = -1;

// A crash names the case before the process ends.
extern "C" void ReportCase(int signal)
{
    char text[96];
    const int n = std::snprintf(text, sizeof text, "fuzz case: seed %u iteration %d\n", g_seed, g_iteration);
    if (n > 0)
        (void)!write(STDERR_FILENO, text, size_t(n));
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

int EnvNumber(const char* name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : fallback;
}

class XlsxFuzzTest : public PackageTest {
protected:
    void Build()
    {
        sheet.setName("список");
        sheet.Range("A1").setValue("О1 и м2");
        sheet.Range("A1").Characters(2, 1).Font().setSubscript(true);
        sheet.Range("B1").setValue(2.5);
        sheet.Range("C1").setFormula("=B1*2");
        sheet.Range("D1").setFormula("=Z9");
        sheet.Range("A3:F8").Borders().setLineStyle(excel::xlContinuous);
        sheet.Range("B4:D4").Merge();
        sheet.Rows(10).Font().setBold(true);
        sheet.Columns("C").setColumnWidth(4.5);
        sheet.Columns("E").Interior().setColorIndex(36);
        sheet.Hyperlinks().Add(sheet.Range("F1"), "", "'Лист2'!A1", "", "ссылка");
        sheet.Hyperlinks().Add(sheet.Range("F2"), "http://example.org", "", "", "снаружи");
        sheet.PageSetup().setPrintArea("$A:$Z");
        for (int r = 1; r <= 60; ++r)
            sheet.Cells(r, 2).setValue(r);
        sheet.HPageBreaks().Add(sheet.Rows(30));
        const QString png = PictureFile(dir.filePath("p.png"));
        sheet.Shapes().AddPicture(png, false, true, 10, 10, 30, 30).setName("LOGO");
        excel::Worksheet second = book.Worksheets().Add(excel::Worksheet(), sheet);
        second.setName("Лист2");
        second.Range("A1").setFormula("=список!B1");
    }

    QByteArray Mutated(const std::map<QString, QByteArray>& good, const QByteArray& zip, QRandomGenerator& random)
    {
        auto parts = good;
        std::vector<QString> names;
        for (const auto& [name, bytes] : parts)
            names.push_back(name);
        const auto pick = [&] { return names[random.bounded(quint32(names.size()))]; };
        const auto at = [&](const QByteArray& b) { return b.isEmpty() ? 0 : qsizetype(random.bounded(quint32(b.size()))); };
        switch (random.bounded(7)) {
        case 0: { // bit flips in a part
            QByteArray& b = parts[pick()];
            for (int i = int(random.bounded(1, 9)); i > 0 && !b.isEmpty(); --i)
                b[at(b)] = char(b[at(b)] ^ (1 << random.bounded(8)));
            break;
        }
        case 1: { // a truncated part
            QByteArray& b = parts[pick()];
            b.truncate(at(b));
            break;
        }
        case 2: // two parts exchanged
            std::swap(parts[pick()], parts[pick()]);
            break;
        case 3: { // a slice of a part repeated
            QByteArray& b = parts[pick()];
            const qsizetype from = at(b);
            b.insert(at(b), b.mid(from, qsizetype(random.bounded(200))));
            break;
        }
        case 4: { // a number of a part made huge or negative
            QByteArray& b = parts[pick()];
            const qsizetype from = at(b);
            qsizetype digit = from;
            while (digit < b.size() && !std::isdigit(static_cast<unsigned char>(b[digit])))
                ++digit;
            if (digit < b.size())
                b.insert(digit, random.bounded(2) ? "-" : "99999999");
            break;
        }
        case 5: { // bit flips in the package
            QByteArray b = zip;
            for (int i = int(random.bounded(1, 5)); i > 0; --i)
                b[at(b)] = char(b[at(b)] ^ (1 << random.bounded(8)));
            return b;
        }
        default: // a truncated package
            return zip.left(at(zip));
        }
        return Zip(parts);
    }
};

TEST_F(XlsxFuzzTest, EveryDamagedFileIsRefusedOrReadIntoAModelThatSavesAgain)
{
    Build();
    const auto good = Written();
    const QByteArray zip = Zip(good);
    g_seed = quint32(EnvNumber("MAVO_FUZZ_SEED", 20261217));
    const int iterations = EnvNumber("MAVO_FUZZ_ITERATIONS", 400);
    QRandomGenerator random(g_seed);
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS})
        std::signal(sig, ReportCase);
    int refused = 0;
    const QString path = dir.filePath("fuzz.xlsx"), again = dir.filePath("again.xlsx");
    for (g_iteration = 0; g_iteration < iterations; ++g_iteration) {
        SCOPED_TRACE(testing::Message() << "seed " << g_seed << " iteration " << g_iteration);
        const QByteArray package = Mutated(good, zip, random);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(package);
        f.close();
        try {
            excel::Workbook read = app.Workbooks().Open(path);
            read.SaveAs(again);
            read.Close(false);
            app.Workbooks().Open(again).Close(false);
        } catch (const basic::BasicError& e) {
            EXPECT_EQ(e.Number, 1004) << e.Description.toStdString();
            EXPECT_FALSE(e.Description.isEmpty());
            ++refused;
        }
        ASSERT_EQ(app.Workbooks().Count(), 1); // the fixture's own book
    }
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS})
        std::signal(sig, SIG_DFL);
    // Most damage is refused, and some passes: both paths were taken.
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, iterations);
}

} // namespace
