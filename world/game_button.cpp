/*
 * Gives a button its level and everything that follows from it, finds its neighbours, and passes
 * its presses on to the buttons manager. Setup turns the level into colours, label and drawing
 * order, using the font sizes that Awake recorded, so Awake has to run first for long labels to
 * shrink. Neighbours are not stored: each search probes through the connection lines and shows or
 * hides them on the way. Being held by a safe area switches that search off, which is why the area
 * is set before a move is announced.
 */
#include "world/game_button.h"

#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/world_text.h"
#include "engine/tween/transform_tweens.h"
#include "world/button_colors.h"
#include "world/button_tile.h"
#include "world/buttons_manager.h"
#include "world/connection_line.h"
#include "world/safe_area.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Korvend::World {

Engine::Event<GameButton*> GameButton::OnAnyGameButtonChangedLocation;

namespace {
// Characters of "+N" that fit the body at the authored font size; longer numbers shrink.
constexpr float FittingCharacters = 3.5f;
} // namespace

void GameButton::Describe(Engine::FieldVisitor& v)
{
    GameButtonBase::Describe(v);
    v("initLevel", initLevel)("buttonTypeIndex", buttonTypeIndex)("index", index)("buttonColors", buttonColors);
    v("holderLayer", holderLayer)("buttonLayer", buttonLayer);
    v("bodySortLayer", bodySortLayer)("textSortLayer", textSortLayer)("increaseSortLayerByDragging",
                                                                      increaseSortLayerByDragging);
    v("trailRenderers", trailRenderers)("elementsContainer", elementsContainer)("middlePoint", middlePoint);
    v("tiles", tiles)("connectionLines", connectionLines)("texts", texts);
    v("mainBodySpriteRenderer", mainBodySpriteRenderer)("mainBodyShadowSpriteRenderer", mainBodyShadowSpriteRenderer);
}

void GameButton::Awake()
{
    GameButtonBase::Awake();
    _textSizes.clear();
    // A missing text still gets an entry, because Setup pairs sizes with texts by index.
    for (auto& text : texts) _textSizes.push_back(text ? text->fontSize : 0.0f);
}

void GameButton::Setup(bool custom, int newLevel)
{
    int level = custom ? newLevel : initLevel;
    if (level < 0 || level > MaxLevel) {
        // Level 35 becomes 30 and level -2 becomes 0, which keeps Value within its range.
        int kept = std::clamp(level, 0, MaxLevel);
        Engine::Log::Warning("GameButton '" + gameObject().name() + "': level " + std::to_string(level) +
                             " is out of range, it becomes " + std::to_string(kept));
        level = kept;
    }
    _level = level;

    if (!ColorForLevel(buttonColors, _level, _mainColor)) {
        // Without colours the body keeps the colour it was authored with.
        Engine::Log::Error("GameButton '" + gameObject().name() + "': buttonColors is empty");
        _mainColor = mainBodySpriteRenderer ? mainBodySpriteRenderer->color : Engine::Color::White();
    }
    if (mainBodySpriteRenderer) mainBodySpriteRenderer->color = _mainColor;
    if (mainBodyShadowSpriteRenderer) mainBodyShadowSpriteRenderer->color = ShadowColorOf(_mainColor);

    ButtonsManager = World::ButtonsManager::Instance;
    // Called for its effect on the lines, and the list is dropped. It has to follow the choice of
    // colour, since the lines are tinted with _mainColor.
    GetAllNeighbourButtons();
    SetSortLayer(false);

    // Appended rather than concatenated: GCC 12 warns falsely (-Wrestrict) on "+" + std::string.
    std::string label = std::string("+").append(std::to_string(Value()));
    // "+1024" has 5 characters, so the factor is 3.5 / 5 = 0.7 and a size of 10 becomes 7; "+64"
    // has 3 and keeps its full size. The factor is applied to the recorded size, so repeated
    // set-ups do not shrink the text further.
    float fit = std::min(1.0f, FittingCharacters / float(label.size()));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!texts[i]) continue;
        texts[i]->text = label;
        if (i < _textSizes.size()) texts[i]->fontSize = _textSizes[i] * fit;
    }
    for (auto& trail : trailRenderers) {
        if (!trail) continue;
        trail->startColor = _mainColor;
        trail->endColor = _mainColor.WithAlpha(0);
    }
}

int GameButton::Value() const
{
    float value = std::pow(2.0f, float(_level));
    // As a float the largest int rounds up to 2^31, so level 30 (1073741824) passes and converts
    // exactly, while anything that would overflow the int is capped.
    if (value >= float(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return int(std::nearbyint(value));
}

Engine::Transform* GameButton::MiddlePoint() const { return middlePoint ? &middlePoint->transform() : nullptr; }

Engine::Transform& GameButton::Placement() const { return transform(); }

void GameButton::SetSortLayer(bool visible)
{
    // With the default orders a resting button draws its shadow, body and text at -2, 0 and 5, and
    // a lifted one at 0, 2 and 7.
    int lift = visible ? increaseSortLayerByDragging : 0;
    if (mainBodySpriteRenderer) mainBodySpriteRenderer->sortingOrder = bodySortLayer + lift;
    if (mainBodyShadowSpriteRenderer) mainBodyShadowSpriteRenderer->sortingOrder = bodySortLayer + lift - 2;
    for (auto& text : texts)
        if (text) text->sortingOrder = textSortLayer + lift;
}

std::vector<GameButton*> GameButton::GetAllNeighbourButtons()
{
    std::vector<GameButton*> neighbours;
    if (CurrentSafeArea()) return neighbours;
    for (auto& line : connectionLines) {
        if (!line) continue;
        IConnection* connection = nullptr;
        if (!line->TryGetConnection(connection, buttonLayer)) {
            line->SetConnection(false, _mainColor);
            continue;
        }
        line->SetConnection(true, _mainColor);
        // The connection found need not be a game button: its line is shown all the same, but it
        // adds no neighbour. A large button may be hit by several lines, hence the check for
        // duplicates.
        auto* button = connection->Placement().gameObject().GetComponent<GameButton>();
        if (button && std::find(neighbours.begin(), neighbours.end(), button) == neighbours.end())
            neighbours.push_back(button);
    }
    return neighbours;
}

void GameButton::ClearConnections()
{
    for (auto& line : connectionLines)
        if (line) line->SetConnection(false, _mainColor);
}

bool GameButton::Click()
{
    // The manager stored on the button comes first; the global instance serves when that reference
    // is empty.
    World::ButtonsManager* manager = ButtonsManager ? ButtonsManager.Get() : World::ButtonsManager::Instance;
    if (manager) manager->ClickOnButton(*this);
    else Engine::Log::Warning("GameButton '" + gameObject().name() + "': no buttons manager to press the chain");
    // The click counts as taken even when there was no manager to press the chain.
    return true;
}

void GameButton::CheckClick()
{
    World::ButtonsManager* manager = ButtonsManager ? ButtonsManager.Get() : World::ButtonsManager::Instance;
    if (!manager) return;
    // The neighbours are probed afresh here, so the chain follows where the buttons lie now and
    // not where they lay at the last move.
    for (GameButton* neighbour : GetAllNeighbourButtons()) manager->AddButtonToClickList(*neighbour);
}

Engine::Transform* GameButton::ElementsTransform() const
{
    return elementsContainer ? &elementsContainer->transform() : nullptr;
}

void GameButton::DoFadeInAnimation()
{
    Engine::Log::Info("Fade In Animation");
    Engine::Transform* elements = ElementsTransform();
    if (!elements) return;
    // The drop's own scale tween would fight the arrival.
    Engine::KillTweensOf(*elements);
    Engine::TweenLocalScale(*elements, 1.0f, 0.35f).From(2.5f).SetEase(Engine::Ease::OutBack);
}

void GameButton::RemoveCollider()
{
    for (auto* collider : gameObject().GetComponents<Engine::Collider2D>()) collider->SetEnabled(false);
}

void GameButton::PrepareToDie()
{
    RemoveCollider();
    SetSortLayer(true);
    // This enlarges the body, not the elements container that the drag and fade-in tweens scale.
    if (body) body->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
}

void GameButton::Die() { gameObject().SetActive(false); }

void GameButton::TriggerChange() { OnAnyGameButtonChangedLocation.Invoke(this); }

ButtonTile* GameButton::GetBaseTile() const { return tiles.empty() ? nullptr : tiles.front().Get(); }

// Only the link changes, not the position. A null area, as Place passes, lets the neighbour search
// run again.
void GameButton::SetCurrentSafeArea(SafeArea* safeArea) { _currentSafeArea = safeArea; }

void GameButton::PlaceOnSafeArea(SafeArea& safeArea)
{
    // Set before the announcement below, so a listener that refreshes the connections already
    // finds the button held and leaves its lines alone.
    SetCurrentSafeArea(&safeArea);
    Engine::Vec3 centre = middlePoint ? middlePoint->transform().localPosition() : Engine::Vec3{};
    // With the holder at (4, -3) and the centre at (0.5, 0.5) the button goes to (3.5, -3.5),
    // which puts its centre on the holder. The offset is a local one, so this relies on
    // middlePoint being a direct child of an unrotated, unscaled button.
    transform().SetPosition(safeArea.transform().position() - centre);
    OnAnyGameButtonChangedLocation.Invoke(this);
}

} // namespace Korvend::World
