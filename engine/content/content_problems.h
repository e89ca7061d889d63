#pragma once
// Problems found in content files. Each names the file, the object path, the component and the
// field it is about; the service writes each one as an error line and keeps them for checks.

#include <string>
#include <vector>

namespace Engine {

class Runtime;

struct ContentProblem {
    std::string file;      // "content/scenes/Demo.json"
    std::string object;    // "Board/Tile 3", empty for file-level problems
    std::string component; // "Spinner", empty when not about a component
    std::string field;     // "speed", "items[2].price", empty when not about a field
    std::string message;   // what is wrong: "expected a number, got \"fast\""

    // `file: object 'o', component 'c', field 'f': message`, leaving out the empty parts.
    std::string Text() const;
};

// Where the reading currently is; problems are reported against it.
struct ContentLocation {
    std::string file;
    std::string object;
    std::string component;
};

class ContentProblems {
public:
    explicit ContentProblems(Runtime&) {}

    void Report(ContentProblem problem);
    void Report(const ContentLocation& at, std::string field, std::string message);

    const std::vector<ContentProblem>& problems() const { return _problems; }
    void Clear() { _problems.clear(); }
    // Whether reports are also written to the log (on by default; checks print them themselves).
    void SetEcho(bool echo) { _echo = echo; }

private:
    std::vector<ContentProblem> _problems;
    bool _echo = true;
};

} // namespace Engine
