// The spreadsheet stand-in's command: prints a workbook as text, renders
// its printed pages, and makes templates from descriptions. Exit codes:
// 0 done, 1 a file refused or not written, 2 usage.
#include "platform/basic/BasicError.h"
#include "platform/excel/Excel.h"
#include "platform/excel/command/TemplateDescription.h"
#include "platform/excel/command/WorkbookDump.h"
#include "platform/excel/render/DrawListBuilder.h"
#include "platform/excel/render/PageFiles.h"
#include "platform/fs/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

namespace {

constexpr int kDone = 0;
constexpr int kRefused = 1;
constexpr int kUsage = 2;

const char* const kUsageText =
    "usage: excel dump FILE [--sheet NAME]...\n"
    "       excel render FILE (--pdf OUT.pdf | --png DIR) [--sheet NAME]... [--dpi N]\n"
    "       excel make-template DESCRIPTION OUT.xltx\n";

int Usage()
{
    std::fputs(kUsageText, stderr);
    return kUsage;
}

int Refused(const QString& text)
{
    std::fprintf(stderr, "excel: %s\n", text.toUtf8().constData());
    return kRefused;
}

struct Options {
    QString file, pdf, png;
    QStringList sheets;
    int dpi = 96;
};

// The arguments after the command's word; false on a usage error.
bool ParseOptions(const QStringList& args, bool rendering, Options* o)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--sheet") && hasValue) {
            o->sheets << args[++i];
        } else if (rendering && a == QLatin1String("--pdf") && hasValue) {
            o->pdf = args[++i];
        } else if (rendering && a == QLatin1String("--png") && hasValue) {
            o->png = args[++i];
        } else if (rendering && a == QLatin1String("--dpi") && hasValue) {
            bool ok = false;
            o->dpi = args[++i].toInt(&ok);
            if (!ok || o->dpi < 10 || o->dpi > 1200)
                return false;
        } else if (!a.startsWith(QLatin1String("--")) && o->file.isEmpty()) {
            o->file = a;
        } else {
            return false;
        }
    }
    return !o->file.isEmpty() && (!rendering || o->pdf.isEmpty() != o->png.isEmpty());
}

// The chosen sheets in tab order; a name the workbook lacks is refused.
bool ChosenSheets(const excel::Workbook& book, const QStringList& names, QList<excel::Worksheet>* sheets, QString* error)
{
    for (const QString& name : names) {
        try {
            (void)book.Worksheets()(name);
        } catch (const basic::BasicError&) {
            *error = QStringLiteral("в книге нет листа «%1»").arg(name);
            return false;
        }
    }
    for (const excel::Worksheet& sheet : book.Worksheets())
        if (names.isEmpty() || names.contains(sheet.Name(), Qt::CaseInsensitive))
            *sheets << sheet;
    return true;
}

int Dump(const excel::Workbook& book, const QList<excel::Worksheet>& sheets)
{
    const QByteArray text = excel::command::DumpWorkbook(book, sheets).toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    return kDone;
}

int Render(const QList<excel::Worksheet>& sheets, const Options& o)
{
    std::vector<excel::render::DrawPage> all;
    for (const excel::Worksheet& sheet : sheets) {
        const excel::render::DrawList list = excel::render::BuildDrawList(sheet);
        for (const QString& line : list.log)
            std::fprintf(stderr, "%s\n", line.toUtf8().constData());
        if (!o.png.isEmpty()) {
            if (!QDir().mkpath(o.png))
                return Refused(QStringLiteral("не удалось создать папку %1").arg(o.png));
            const QString written =
                excel::render::WritePngs(list.pages, QDir(o.png).filePath(sheet.Name()), o.dpi, nullptr);
            if (!written.isEmpty())
                return Refused(written);
        }
        all.insert(all.end(), list.pages.begin(), list.pages.end());
    }
    if (!o.pdf.isEmpty()) {
        const QString written = excel::render::WritePdf(all, o.pdf, QFileInfo(o.file).completeBaseName());
        if (!written.isEmpty())
            return Refused(written);
    }
    return kDone;
}

int MakeTemplate(const excel::Application& app, const QStringList& args)
{
    if (args.size() != 2 || !args[1].endsWith(QLatin1String(".xltx"), Qt::CaseInsensitive))
        return Usage();
    QFile file(args[0]);
    if (QString reason; !fs::OpenForReading(file, &reason))
        return Refused(reason);
    const excel::Workbook book = app.Workbooks().Add();
    const QString refused = excel::command::BuildFromDescription(QString::fromUtf8(file.readAll()), book);
    if (!refused.isEmpty())
        return Refused(args[0] + QStringLiteral(": ") + refused);
    book.SaveAs(QFileInfo(args[1]).absoluteFilePath());
    return kDone;
}

int Run(const QStringList& args)
{
    if (args.isEmpty())
        return Usage();
    const QString command = args[0];
    const QStringList rest = args.mid(1);
    Options o;
    const bool reading = command == QLatin1String("dump") || command == QLatin1String("render");
    if (!reading && command != QLatin1String("make-template"))
        return Usage();
    if (reading && !ParseOptions(rest, command == QLatin1String("render"), &o))
        return Usage();
    excel::Application app = excel::Application::Create();
    int code = kDone;
    try {
        if (command == QLatin1String("make-template")) {
            code = MakeTemplate(app, rest);
        } else {
            const excel::Workbook book = app.Workbooks().Open(QFileInfo(o.file).absoluteFilePath(), true);
            QList<excel::Worksheet> sheets;
            QString error;
            if (!ChosenSheets(book, o.sheets, &sheets, &error))
                code = Refused(error);
            else
                code = command == QLatin1String("dump") ? Dump(book, sheets) : Render(sheets, o);
        }
    } catch (const basic::BasicError& e) {
        code = Refused(e.Description);
    }
    app.setDisplayAlerts(false);
    app.Quit();
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    // Fonts are measured and drawn without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication qt(argc, argv);
    return Run(QCoreApplication::arguments().mid(1));
}
