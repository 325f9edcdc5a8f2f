/*
 * Checks the animator as a store of typed parameters, of triggers that are taken once and of the
 * last state played. The fixture declares a Float, a Bool, an Int and a Trigger, and the tests
 * address them by name or by the hash of the name, which must reach the same value. Wrong names
 * and types are expected to leave the values alone and to log a warning, which a log capture
 * compares.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "tests/common/EngineTest.h"

namespace engine {
namespace {

class Animators : public testing::EngineTest {
protected:
    // A zombie model's animator as its template declares it.
    Animator* MakeZombieAnimator() {
        auto* animator = GameObject::Create("Model")->AddComponent<Animator>();
        animator->AddParameter("Speed", AnimatorParameterType::Float, 0.2f);
        animator->AddParameter("OnWall", AnimatorParameterType::Bool);
        animator->AddParameter("Hits", AnimatorParameterType::Int, 3);
        animator->AddParameter("Action", AnimatorParameterType::Trigger);
        return animator;
    }
};

TEST_F(Animators, ParametersReadBackByNameOrIdFromTheirDeclaredStart) {
    Animator* animator = MakeZombieAnimator();
    static const int onWallId = Animator::StringToHash("OnWall");
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.2f);
    EXPECT_FALSE(animator->GetBool(onWallId));
    EXPECT_EQ(animator->GetInteger("Hits"), 3);

    // This gives 0.26, away from the declared 0.2, so the value read back must come from this
    // call. What is written by name is read by id, and the other way round.
    animator->SetFloat("Speed", 1.3f / 5.0f);
    animator->SetBool(onWallId, true);
    animator->SetInteger(Animator::StringToHash("Hits"), 7);
    EXPECT_FLOAT_EQ(animator->GetFloat(Animator::StringToHash("Speed")), 0.26f);
    EXPECT_TRUE(animator->GetBool("OnWall"));
    EXPECT_EQ(animator->GetInteger("Hits"), 7);

    // Disabling the animator (a ragdoll taking over) keeps its values.
    animator->SetEnabled(false);
    EXPECT_TRUE(animator->GetBool("OnWall"));

    animator->Play("Climb");
    // Rebind undoes both: the parameters return to their declared values, not to zero, and the
    // played state is forgotten.
    animator->Rebind();
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.2f);
    EXPECT_FALSE(animator->GetBool("OnWall"));
    EXPECT_EQ(animator->GetInteger("Hits"), 3);
    EXPECT_EQ(animator->currentStateName(), "");
}

TEST_F(Animators, TriggersStaySetUntilConsumedOrReset) {
    Animator* animator = MakeZombieAnimator();
    animator->SetTrigger("Action");
    // Passing frames must not clear the trigger, and neither must reading it with GetBool: the
    // first ConsumeTrigger below still finds it set.
    Frames(3);
    EXPECT_TRUE(animator->GetBool("Action"));
    EXPECT_TRUE(animator->ConsumeTrigger(Animator::StringToHash("Action")));
    EXPECT_FALSE(animator->ConsumeTrigger("Action")) << "taken once";
    EXPECT_FALSE(animator->GetBool("Action"));

    animator->SetTrigger(Animator::StringToHash("Action"));
    animator->SetTrigger("Action");  // setting twice is still one pull
    animator->ResetTrigger("Action");
    EXPECT_FALSE(animator->ConsumeTrigger("Action"));
}

TEST_F(Animators, UnknownOrMistypedParametersWarnOncePerName) {
    Animator* animator = MakeZombieAnimator();
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        animator->SetFloat("Sped", 1.0f);
        animator->SetBool("Speed", true);
        animator->SetTrigger("OnWall");
        // An id that was never declared has no name to show, so its warning prints the hash
        // number.
        animator->SetInteger(Animator::StringToHash("Nope"), 2);
    }
    EXPECT_FLOAT_EQ(animator->GetFloat("Sped"), 0.0f);
    // Twelve calls in three rounds leave four warnings, in the order of first use. The read of
    // 'Sped' just above adds none, since that name has already been warned about.
    EXPECT_EQ(log.Texts(LogType::Warning),
              (std::vector<std::string>{"Parameter 'Sped' does not exist.",
                                        "Parameter 'Speed' is a Float, not a Bool.",
                                        "Parameter 'OnWall' is a Bool, not a Trigger.",
                                        "Parameter 'Hash " + std::to_string(Animator::StringToHash("Nope")) +
                                            "' does not exist."}));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.2f);
    EXPECT_FALSE(animator->GetBool("OnWall"));

    // Each animator warns for itself.
    Animator* other = MakeZombieAnimator();
    other->SetFloat("Sped", 1.0f);
    // The capture holds both animators' messages, one from each.
    EXPECT_EQ(log.Count("Parameter 'Sped' does not exist."), 2);

    // A second declaration is refused even with another type, and the count stays at four.
    animator->AddParameter("Speed", AnimatorParameterType::Int);
    EXPECT_TRUE(log.Contains("Animator: the parameter 'Speed' is empty or already declared."));
    EXPECT_EQ(animator->parameterCount(), 4);
}

TEST_F(Animators, PlayRecordsTheState) {
    Animator* animator = MakeZombieAnimator();
    EXPECT_EQ(animator->playCount(), 0u);
    animator->Play("Walk");
    animator->Play("Walk");
    EXPECT_EQ(animator->currentStateName(), "Walk");
    EXPECT_EQ(animator->currentStateHash(), Animator::StringToHash("Walk"));
    EXPECT_EQ(animator->playCount(), 2u) << "playing the same state again restarts it";
    // The compiler evaluates this, so StringToHash must stay constexpr.
    static_assert(Animator::StringToHash("Walk") != Animator::StringToHash("Climb"));
}

}  // namespace
}  // namespace engine
