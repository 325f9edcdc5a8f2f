#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/detail/TypeCast.h"
#include "tests/common/EngineTest.h"

namespace engine {
namespace {

struct Shape {
    virtual ~Shape() = default;
};
// A second base, so a matching cast must move the pointer.
struct Marked {
    virtual ~Marked() = default;
    int mark = 7;
};
template <int N>
struct Plain : Shape {};
template <int N>
struct WithMark : Shape, Marked {};

template <int... N>
std::vector<std::unique_ptr<Shape>> MakeKinds(std::integer_sequence<int, N...>) {
    std::vector<std::unique_ptr<Shape>> kinds;
    (kinds.push_back(std::make_unique<Plain<N>>()), ...);
    (kinds.push_back(std::make_unique<WithMark<N>>()), ...);
    return kinds;
}

class TypeCasts : public testing::EngineTest {};

// More types than the remembered table has room for, so some set holds more types than it has ways:
// each answer must still be dynamic_cast's own (null or the moved pointer) however the types take
// turns, and again after a process reset empties what was remembered.
TEST_F(TypeCasts, EveryTypeGetsDynamicCastsAnswerWhenTypesShareARememberedSlot) {
    const auto kinds = MakeKinds(std::make_integer_sequence<int, 70>());
    auto checkAll = [&](const char* pass) {
        SCOPED_TRACE(pass);
        for (int round = 0; round < 2; ++round) {
            for (const auto& kind : kinds) {
                Shape* shape = kind.get();
                ASSERT_EQ(detail::FastCast<Marked>(shape), dynamic_cast<Marked*>(shape));
                const Shape* constShape = shape;
                ASSERT_EQ(detail::FastCast<const Marked>(constShape), dynamic_cast<const Marked*>(constShape));
            }
        }
    };
    checkAll("first sight");
    checkAll("remembered");
    Engine::ResetProcessState();
    checkAll("after a reset");
    EXPECT_EQ(detail::FastCast<Marked>(static_cast<Shape*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace engine
