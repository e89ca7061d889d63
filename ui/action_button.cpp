/*
 * Turns a button click into one game or test action, chosen by the type stored on the component.
 * Click runs the base click first, fetches the game manager for the types that need it, then
 * switches on the type; the wallet, score, question and notification actions look up their own
 * managers. A missing game manager is logged as a warning, while the other actions silently do
 * nothing when their manager is absent.
 */
#include "ui/action_button.h"

#include "core/game_manager.h"
#include "core/loomwork_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "modules/ask/ask_manager.h"
#include "modules/ask/question.h"
#include "modules/notification/notification_manager.h"
#include "modules/score/score_manager.h"
#include "modules/wallet/wallets_manager.h"

#include <span>
#include <string_view>

namespace Loomwork::UI {
namespace {

void AddToWallet(std::string_view walletID, int amount)
{
    auto* wallets = Modules::WalletSystem::WalletsManager::Instance.Get();
    std::shared_ptr<Modules::WalletSystem::Wallet> wallet;
    if (wallets && wallets->TryGetWallet(walletID, wallet)) wallet->Add(amount);
}

bool CallsGameManager(ActionButtonType type)
{
    // StartGame to RestartGame, 1 to 4, are matched as a range, so those enum values must stay
    // adjacent; OpenPrivacyPolicy, 5, falls outside it. A type whose case in Click uses the game
    // pointer has to be accepted here, or that case would dereference null.
    return (type >= ActionButtonType::StartGame && type <= ActionButtonType::RestartGame) ||
           type == ActionButtonType::WinGame || type == ActionButtonType::LoseGame;
}

void AskTestQuestion()
{
    using namespace Modules::AskSystem;
    if (!AskManager::Instance) return;
    Question question("Would you like to watch an Ad for 250 Diamonds?",
                      {QuestionAnswer("YES!", Engine::Color{0, 0, 1, 1},
                                      [] {
                                          Engine::Log::Info("Answer is Yes");
                                          // The wallet is looked up when the answer is given, not
                                          // when the question is asked, so the handler holds no
                                          // pointer that could go stale.
                                          AddToWallet("Diamond", 250);
                                      }),
                       QuestionAnswer("NO!", Engine::Color{1, 0, 0, 1}, [] { Engine::Log::Info("Answer is No"); })});
    AskManager::Instance->Ask(question, true, false);
}

void ShowTestNotification()
{
    using namespace Modules::NotificationSystem;
    if (!NotificationManager::Instance) return;
    NotificationManager::Instance->Notify("This is a new Notification from Test Button", 2, NotificationIconType::Idle,
                                          true);
}

} // namespace

std::string ToString(ActionButtonType type)
{
    int value = static_cast<int>(type);
    // The sign is tested before the cast to an unsigned index. Value 100 gives "WinGame"; 50 finds
    // an empty name and 107 lies past the table, so they give "50" and "107".
    if (value >= 0 && std::size_t(value) < ActionButtonTypeNames.size() && *ActionButtonTypeNames[std::size_t(value)])
        return ActionButtonTypeNames[std::size_t(value)];
    return std::to_string(value);
}

void ActionButton::Describe(Engine::FieldVisitor& v)
{
    SimpleButton::Describe(v);
    // The enum's underlying type is int, which is what lets the field be visited through an int
    // pointer.
    v.Visit("type",
            Engine::EnumField{reinterpret_cast<int*>(&type), std::span<const char* const>(ActionButtonTypeNames)});
}

std::string ActionButton::GetButtonName() const { return "Action Button -> " + ToString(type); }

void ActionButton::Click()
{
    SimpleButton::Click();
    Core::GameManager* game = nullptr;
    if (CallsGameManager(type)) {
        game = Core::GameManager::Instance;
        if (!game) {
            Engine::Log::Warning("ActionButton '" + gameObject().Path() + "' (" + ToString(type) +
                                 "): there is no game manager in this scene");
            // The base click has already run by now; only the action is dropped.
            return;
        }
    }
    switch (type) {
    case ActionButtonType::StartGame: game->StartGame(); break;
    case ActionButtonType::Pause: game->Pause(); break;
    case ActionButtonType::UnPause: game->UnPause(); break;
    case ActionButtonType::RestartGame: game->RestartGame(); break;
    case ActionButtonType::OpenPrivacyPolicy:
        if (Core::LoomworkManager::Instance) Core::LoomworkManager::Instance->OpenPrivacyPolicy();
        break;
    case ActionButtonType::WinGame: game->WinGame(); break;
    case ActionButtonType::LoseGame: game->Lose(); break;
    case ActionButtonType::AddMoney: AddToWallet("Money", 10); break;
    case ActionButtonType::AddDiamond: AddToWallet("Diamond", 10); break;
    case ActionButtonType::AddScore:
        if (auto* scores = Modules::ScoreSystem::ScoreManager::Instance.Get())
            if (const auto& main = scores->MainScore()) main->Add(10);
        break;
    case ActionButtonType::TestAsk: AskTestQuestion(); break;
    case ActionButtonType::TestNotification: ShowTestNotification(); break;
    default: break;
    }
}

} // namespace Loomwork::UI
