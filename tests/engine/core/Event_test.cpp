/*
 * Checks the order, removal and re-entrancy of handler lists. Event and UIEvent both call handlers
 * in the order they were added, but differ in removal: the first drops one match, the second every
 * match. Handlers write into a shared list, so the expected vector shows who ran, how often and in
 * what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {
namespace {

struct Log {
    std::vector<std::string> lines;
    void A(int v) { lines.push_back("A" + std::to_string(v)); }
    void B(int v) { lines.push_back("B" + std::to_string(v)); }
};

TEST(Event, HandlersRunInOrderAndDuplicatesRunTwice) {
    Event<int> e;
    Log log;
    e.Add(&log, &Log::A);
    e.Add(&log, &Log::B);
    e.Add(&log, &Log::A);
    e.Invoke(1);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"A1", "B1", "A1"}));
}

TEST(Event, RemoveTakesTheLastMatchingOccurrenceAndIgnoresAbsentHandlers) {
    Event<int> e;
    Log log;
    Log other;
    e.Add(&log, &Log::A);
    e.Add(&log, &Log::B);
    e.Add(&log, &Log::A);
    // From A, B, A the last A goes, leaving A, B. Removing the first one would leave B, A, which
    // the order in the record would show.
    e.Remove(&log, &Log::A);
    e.Remove(&other, &Log::A);  // same method, other object: not a match
    e.Invoke(2);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"A2", "B2"}));
    e.Remove(&log, &Log::B);
    e.Remove(&log, &Log::B);
    e.Invoke(3);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"A2", "B2", "A3"}));
}

TEST(Event, AnInvocationRunsOnASnapshotOfItsHandlers) {
    Event<> e;
    std::vector<std::string> order;
    // Declared before the first handler, which captures it by reference; the real id is filled in
    // before Invoke reads it.
    HandlerId second = 0;
    e.Add([&] {
        order.push_back("first");
        e.Remove(second);                                 // removed during the run: still runs in it
        e.Add([&] { order.push_back("added"); });  // added during the run: runs from the next one
    });
    second = e.Add([&] { order.push_back("second"); });
    e.Invoke();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    order.clear();
    // The first handler adds another "added" here, which again has to wait for the following run.
    e.Invoke();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "added"}));
}

TEST(Event, NestedInvocationsEachKeepTheirOwnSnapshot) {
    Event<int> e;
    std::vector<int> seen;
    e.Add([&](int depth) {
        seen.push_back(depth);
        if (depth == 0) {
            // Clear empties the list, so the nested call adds neither 1 nor 11, but the outer run
            // still has its snapshot and reaches the second handler with 10 + 0.
            e.Clear();
            e.Invoke(1);  // nothing left to run
        }
    });
    e.Add([&](int depth) { seen.push_back(10 + depth); });
    e.Invoke(0);
    EXPECT_EQ(seen, (std::vector<int>{0, 10}));
}

TEST(Event, AMethodDeclaredOnABaseIsAddedAndRemovedThroughTheDerivedObject) {
    struct Labelled : Log {};
    Event<int> e;
    Labelled label;
    // The object is a Labelled while the method belongs to Log; adding and removing must still
    // identify the same handler.
    e.Add(&label, &Log::A);
    e.Invoke(1);
    e.Remove(&label, &Log::A);
    e.Invoke(2);
    EXPECT_EQ(label.lines, (std::vector<std::string>{"A1"}));
}

TEST(UIEvent, RemoveListenerRemovesEveryMatchAndRemoveAllClears) {
    UIEvent<int> clicked;
    Log log;
    clicked.AddListener(&log, &Log::A);
    clicked.AddListener(&log, &Log::B);
    clicked.AddListener(&log, &Log::A);
    clicked.RemoveListener(&log, &Log::A);
    clicked.Invoke(1);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"B1"}));
    clicked.RemoveAllListeners();
    clicked.Invoke(2);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(clicked.GetListenerCount(), 0);
}

}  // namespace
}  // namespace engine
