/*
 * Keeps the three table registries as function-local statics built on first call, so registrations
 * made during other files' static initialisation find them constructed.
 */
#include "engine/table_routes.h"

std::map<QString, TableRoute>& tableRoutes()
{
    static std::map<QString, TableRoute> routes;
    return routes;
}

TableWindowEntries& tableWindowEntries()
{
    static TableWindowEntries entries;
    return entries;
}

std::map<QString, RowEditorFactory>& rowEditorFactories()
{
    static std::map<QString, RowEditorFactory> factories;
    return factories;
}
