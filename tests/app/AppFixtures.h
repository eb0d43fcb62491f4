#pragma once

#include <QString>

// Small databases for the window tests, written by the project's builder
// into a folder the test owns.
class AppFixtures {
public:
    // Source: Customers (ID, Name Text 50), Orders (OrderID, Note); query qCustomers.
    static void writeSource(const QString& path, const QString& password = {});
    // Target: Customers (ID, Name Text 80), Products (Code); no queries.
    static void writeTarget(const QString& path);
    // Customers (ID) with the macro AutoExec (OpenForm frmMain, or frmStart
    // when `changed`) and a data macro on Customers.
    static void writeWithMacros(const QString& path, bool changed);
    // The source file with its header page overwritten: not a database.
    static void writeDamaged(const QString& path);
};
