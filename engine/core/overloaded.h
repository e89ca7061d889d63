#pragma once
// Visits a variant with one lambda per alternative: std::visit(Overloaded{[](int) {}, [](float) {}}, v).

namespace Engine {

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

} // namespace Engine
