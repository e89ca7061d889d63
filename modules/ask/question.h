#pragma once
// A question for the ask popup: its text and its answers in display order, each answer with the
// label and colour of its button and an optional action.
//
//   Question question("Buy it?", {QuestionAnswer("YES!", {0.2f, 0.7f, 0.3f, 1}, [] { Buy(); }),
//                                 QuestionAnswer("NO!", {0.8f, 0.2f, 0.2f, 1}, {})});

#include "engine/math/vec.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Loomwork::Modules::AskSystem {

class QuestionAnswer {
public:
    QuestionAnswer(std::string answer, Engine::Color color, std::function<void()> callback)
        : _callback(std::move(callback)), _answer(std::move(answer)), _color(color)
    {
    }

    const std::string& Answer() const { return _answer; }
    Engine::Color Color() const { return _color; }
    // Runs the action, when there is one.
    void Select() const
    {
        if (_callback) _callback();
    }

private:
    std::function<void()> _callback;
    std::string _answer;
    Engine::Color _color;
};

class Question {
public:
    Question(std::string text, std::vector<QuestionAnswer> answers)
        : _text(std::move(text)), _answers(std::move(answers))
    {
    }

    const std::string& Text() const { return _text; }
    const std::vector<QuestionAnswer>& QuestionAnswers() const { return _answers; }

private:
    std::string _text;
    std::vector<QuestionAnswer> _answers;
};

} // namespace Loomwork::Modules::AskSystem
