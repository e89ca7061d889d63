/*
 * Turns a problem into one readable line and stores it. The location overload delegates to the
 * other, so logging and storing happen in one place.
 */
#include "engine/content/content_problems.h"

#include "engine/core/log.h"

namespace Engine {

std::string ContentProblem::Text() const
{
    std::string text = file;
    std::string where;
    auto add = [&](const char* what, const std::string& value) {
        if (value.empty()) return;
        if (!where.empty()) where += ", ";
        where += std::string(what) + " '" + value + "'";
    };
    add("object", object);
    add("component", component);
    add("field", field);
    if (!where.empty()) text += ": " + where;
    return text + ": " + message;
}

void ContentProblems::Report(ContentProblem problem)
{
    // Must come before the move below, which may leave the problem's strings empty. With echo off
    // the problem is still stored.
    if (_echo) Log::Error(problem.Text());
    _problems.push_back(std::move(problem));
}

void ContentProblems::Report(const ContentLocation& at, std::string field, std::string message)
{
    Report(ContentProblem{at.file, at.object, at.component, std::move(field), std::move(message)});
}

} // namespace Engine
