#pragma once
// The application: created by ProgID "Excel.Application" through
// com::CreateObject (or Application::Create in this process), attached with
// com::GetObject, and alive in the table of running objects until Quit.
#include "platform/com/ComObject.h"
#include "platform/excel/Collection.h"
#include "platform/excel/Handles.h"
#include "platform/excel/Host.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace excel {

class Workbooks : public Enumerable<Workbooks, Workbook> {
public:
    Workbooks() = default;
    int Count() const;
    // By position (1-based) or by name ignoring case; else error 9.
    Workbook Item(int index) const;
    Workbook Item(const QString& name) const;
    Workbook operator()(int index) const;
    Workbook operator()(const QString& name) const;
    // "Книга1", "Книга2" ... with SheetsInNewWorkbook sheets.
    Workbook Add() const;
    // A new unsaved workbook from a template file, named by its base name
    // and a counter ("norwel1").
    Workbook Add(const QString& Template) const;
    Workbook Open(const QString& Filename, bool ReadOnly = false) const;

private:
    friend class Application;
    explicit Workbooks(std::shared_ptr<detail::ApplicationData> app) : m_app(std::move(app)) {}
    std::shared_ptr<detail::ApplicationData> m_app;
};

class Application {
public:
    Application() = default; // Nothing
    // The application behind an object of ProgID "Excel.Application";
    // Nothing for any other object.
    explicit Application(const com::ObjectPtr& object);
    // A new instance, registered in the table of running objects.
    static Application Create();

    bool IsNothing() const { return !m_app; }
    com::ObjectPtr Object() const;
    bool operator==(const Application& other) const { return m_app == other.m_app; }

    void setHost(const Host& host);
    // The calls the default hooks received, one line each.
    QStringList HostLog() const;

    bool Visible() const;
    void setVisible(bool value);
    bool DisplayAlerts() const;
    void setDisplayAlerts(bool value);
    bool ScreenUpdating() const;
    void setScreenUpdating(bool value);
    // "Microsoft Excel".
    QString Name() const;
    QString Caption() const;
    void setCaption(const QString& value);
    // Points.
    double Left() const;
    void setLeft(double value);
    double Top() const;
    void setTop(double value);
    double Width() const;
    void setWidth(double value);
    double Height() const;
    void setHeight(double value);
    int WindowState() const;
    void setWindowState(int value);
    // xlCalculationAutomatic or xlCalculationManual.
    int Calculation() const;
    void setCalculation(int value);
    // Recalculates every formula of every workbook.
    void Calculate();
    int SheetsInNewWorkbook() const;
    void setSheetsInNewWorkbook(int value);
    // "12.0".
    QString Version() const;
    // xlA1 or xlR1C1: how Formula reads and writes.
    int ReferenceStyle() const;
    void setReferenceStyle(int value);
    QString DefaultFilePath() const;
    void setDefaultFilePath(const QString& value);

    excel::Workbooks Workbooks() const;
    Workbook ActiveWorkbook() const;
    Worksheet ActiveSheet() const;
    excel::Window ActiveWindow() const;
    Range Selection() const;
    Range ActiveCell() const;

    double InchesToPoints(double inches) const;
    // The chosen name (a text) or False, through the file-dialog hook.
    basic::Variant GetSaveAsFilename(const QString& InitialFileName = QString(),
                                     const QString& FileFilter = QString()) const;

    // Unsaved workbooks go to the prompter while alerts are on; afterwards
    // every handle of this application raises error 91.
    void Quit();

private:
    friend class Workbooks;
    friend class Workbook;
    friend class Worksheet;
    friend class Range;
    explicit Application(std::shared_ptr<detail::ApplicationData> app) : m_app(std::move(app)) {}
    detail::ApplicationData& Data() const;
    std::shared_ptr<detail::ApplicationData> m_app;
};

} // namespace excel
