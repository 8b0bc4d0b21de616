/*
 * Checks how UITaskManager delivers events to its tasks, above all when the list changes during a
 * delivery. Each LoggingTask writes its events and its deletion into one log, and its hook can
 * remove tasks, deliver again or throw from inside an event. A task removed during a delivery is
 * deleted at once, but its entry stays as null until the outermost delivery ends. The tests
 * therefore compare three things: the log for order and lifetime, Held for the living tasks, and
 * GetEntryCount for the entries including null ones.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "keymap/KeyEventParameter.h"
#include "ui/UITaskEmptyImpl.h"
#include "ui/UITaskManager.h"

namespace {

// Writes "name:event" into a shared log for every event it sees, and "name:~" when
// it is deleted. A hook can act during one event (remove a task, deliver again).
class LoggingTask : public UITaskEmptyImpl {
public:
    LoggingTask(std::vector<std::string>& log, const std::string& name, int type = 2)
        : log(log), name(name), type(type) {}
    // Makes the moment of deletion visible among the events. The log must outlive the task for
    // this.
    ~LoggingTask() override { log.push_back(name + ":~"); }

    int GetTaskType() const override { return type; }
    void SetUIManager(UIManager*) override {}
    void Start() override { Record("start"); }
    void OnMouseMove() override { Record("move"); }
    void OnButton1Down() override { Record("down1"); }
    void OnButton1Up() override { Record("up1"); }
    void OnButton2Down() override { Record("down2"); }
    void OnButton2Up() override { Record("up2"); }
    void OnUIActivated() override { Record("activated"); }
    // The code is logged in decimal, so key 0x41 appears as "keydown 65".
    void OnKeyDown(const KeyEventParameter* p) override { Record("keydown " + std::to_string(p->GetCode())); }
    void OnKeyUp(const KeyEventParameter* p) override { Record("keyup " + std::to_string(p->GetCode())); }
    void OnTimer() override { Record("timer"); }

    // Runs (once) after the named event has been logged.
    std::string hookEvent;
    std::function<void()> hook;

private:
    void Record(const std::string& event)
    {
        // Logged before the hook runs, so the effects of the hook follow the event that caused
        // them.
        log.push_back(name + ":" + event);
        if (hook && event == hookEvent) {
            // The hook may delete this very task, and its member function object with it, so a
            // local copy is run. The member is cleared first, which also keeps a nested delivery
            // from running the hook again. Nothing may touch the task after run() returns.
            std::function<void()> run = hook;
            hook = nullptr;
            run();
        }
    }

    std::vector<std::string>& log;
    std::string name;
    int type;
};

class UITaskManagerTest : public testing::Test {
protected:
    // Adds a task and returns a plain pointer to it. The manager owns the task, so the pointer
    // must not be followed once the task is removed; comparing the pointers of living tasks is
    // what the tests use it for.
    LoggingTask* Add(const std::string& name, int type = 2)
    {
        std::unique_ptr<LoggingTask> task(new LoggingTask(log, name, type));
        LoggingTask* held = task.get();
        manager.AddTask(std::move(task));
        return held;
    }
    // The tasks of a kind held, in list order, read through FindTasks.
    std::vector<UITask*> Held(int type = 2)
    {
        std::vector<UITask*> found;
        manager.FindTasks(type, found);
        return found;
    }

    // Declared before the manager and so destroyed after it: tasks still held at the end write
    // their deletion into a log that exists.
    std::vector<std::string> log;
    UITaskManager manager;
};

using Log = std::vector<std::string>;

TEST_F(UITaskManagerTest, EveryCommandReachesItsOperationInStartOrder)
{
    Add("a");
    Add("b");
    EXPECT_EQ(Log({"a:start", "b:start"}), log);
    log.clear();

    // The key commands are given the address of this object, so it has to live until they are
    // dispatched.
    KeyEventParameter key(0x41, 0);
    UITaskManager::MouseMoveCommand move;
    UITaskManager::Button1DownCommand down1;
    UITaskManager::Button1UpCommand up1;
    UITaskManager::Button2DownCommand down2;
    UITaskManager::Button2UpCommand up2;
    UITaskManager::UIActivatedCommand activated;
    UITaskManager::KeyDownCommand keyDown(&key);
    UITaskManager::KeyUpCommand keyUp(&key);
    UITaskManager::TimerEventCommand timer;
    // Going through the base type shows that Dispatch needs to know nothing about the single
    // command; each one picks the operation it calls.
    UITaskManager::Command* commands[] = {&move, &down1, &up1, &down2, &up2, &activated, &keyDown, &keyUp, &timer};
    for (UITaskManager::Command* command : commands) {
        manager.Dispatch(*command);
    }
    EXPECT_EQ(Log({"a:move", "b:move", "a:down1", "b:down1", "a:up1", "b:up1", "a:down2", "b:down2",
                   "a:up2", "b:up2", "a:activated", "b:activated", "a:keydown 65", "b:keydown 65",
                   "a:keyup 65", "b:keyup 65", "a:timer", "b:timer"}),
              log);
}

TEST_F(UITaskManagerTest, SelfRemovalMidDeliveryLeavesTheOthersServedAndCompacts)
{
    LoggingTask* a = Add("a");
    LoggingTask* b = Add("b");
    LoggingTask* c = Add("c");
    LoggingTask* d = Add("d");
    UITaskManager* owner = &manager;
    // One task in the middle and one at the end remove themselves: the first must not make the
    // delivery skip c, the second must not make it run past the end.
    b->hookEvent = "up1";
    b->hook = [owner, b] { owner->RemoveTask(b); };
    d->hookEvent = "up1";
    d->hook = [owner, d] { owner->RemoveTask(d); };
    // Drops the start entries, so that only the delivery is compared.
    log.clear();

    UITaskManager::Button1UpCommand up;
    manager.Dispatch(up);
    // b is deleted during its own event, before c is served, and not at the end of the delivery.
    EXPECT_EQ(Log({"a:up1", "b:up1", "b:~", "c:up1", "d:up1", "d:~"}), log);
    EXPECT_EQ(std::vector<UITask*>({a, c}), Held());
    // Four entries have become two, so the null ones are gone once Dispatch returns.
    EXPECT_EQ(2u, manager.GetEntryCount());

    log.clear();
    UITaskManager::MouseMoveCommand move;
    manager.Dispatch(move);
    EXPECT_EQ(Log({"a:move", "c:move"}), log);
}

TEST_F(UITaskManagerTest, RemovingALaterTaskMidDeliveryKeepsItFromTheRestOfTheDelivery)
{
    LoggingTask* a = Add("a");
    LoggingTask* b = Add("b");
    UITaskManager* owner = &manager;
    a->hookEvent = "move";
    // The entry removed here has not been reached yet, so the delivery under way must pass over
    // it.
    a->hook = [owner, b] { owner->RemoveTask(b); };
    log.clear();

    UITaskManager::MouseMoveCommand move;
    manager.Dispatch(move);
    // b is deleted without ever seeing the move.
    EXPECT_EQ(Log({"a:move", "b:~"}), log);
    EXPECT_EQ(std::vector<UITask*>({a}), Held());
}

TEST_F(UITaskManagerTest, NestedDeliveryCompactsOnlyWhenTheOutermostEnds)
{
    LoggingTask* a = Add("a");
    LoggingTask* b = Add("b");
    LoggingTask* c = Add("c");
    UITaskManager* owner = &manager;
    std::vector<UITask*> heldInside;
    size_t entriesInside = 0;
    // b removes itself inside a nested delivery started by a; the list must keep
    // its null entry until a's outer delivery is over.
    b->hookEvent = "timer";
    b->hook = [owner, b] { owner->RemoveTask(b); };
    a->hookEvent = "move";
    // Held needs this, and the two results are written into locals of the test, which live through
    // the whole Dispatch.
    a->hook = [this, owner, &heldInside, &entriesInside] {
        UITaskManager::TimerEventCommand timer;
        owner->Dispatch(timer);
        heldInside = Held();
        entriesInside = owner->GetEntryCount();
    };
    log.clear();

    UITaskManager::MouseMoveCommand move;
    manager.Dispatch(move);
    // a's move starts the timer delivery, which serves a, b and c and removes b. Only then does
    // the outer move go on, past b's null entry to c.
    EXPECT_EQ(Log({"a:move", "a:timer", "b:timer", "b:~", "c:timer", "c:move"}), log);
    EXPECT_EQ(std::vector<UITask*>({a, c}), heldInside);
    // Inside a's event the list still has three entries though only two tasks live. Compacting now
    // would shift c under the outer loop, which could then miss it.
    EXPECT_EQ(3u, entriesInside);
    EXPECT_EQ(std::vector<UITask*>({a, c}), Held());
    EXPECT_EQ(2u, manager.GetEntryCount());
}

TEST_F(UITaskManagerTest, AThrowingTaskStillLeavesTheListCompacted)
{
    LoggingTask* a = Add("a");
    LoggingTask* b = Add("b");
    LoggingTask* c = Add("c");
    UITaskManager* owner = &manager;
    a->hookEvent = "move";
    // Leaves a null entry in the list before b throws, so there is something to compact while the
    // exception passes through.
    a->hook = [owner, a] { owner->RemoveTask(a); };
    b->hookEvent = "move";
    b->hook = [] { throw 7; };
    log.clear();

    UITaskManager::MouseMoveCommand move;
    EXPECT_THROW(manager.Dispatch(move), int);
    // The exception ends the delivery at b, so c gets no move, and it reaches the caller unchanged
    // as an int.
    EXPECT_EQ(Log({"a:move", "a:~", "b:move"}), log);
    EXPECT_EQ(std::vector<UITask*>({b, c}), Held());
    EXPECT_EQ(2u, manager.GetEntryCount());

    // The depth count came back down: a removal now erases at once.
    manager.RemoveTask(b);
    EXPECT_EQ(std::vector<UITask*>({c}), Held());
    EXPECT_EQ(1u, manager.GetEntryCount());
}

TEST_F(UITaskManagerTest, RemoveAllDuringDeliveryDeletesEveryTaskOnce)
{
    LoggingTask* a = Add("a");
    Add("b");
    UITaskManager* owner = &manager;
    a->hookEvent = "activated";
    // a is deleted while its own event is still running, and the list is emptied under the
    // delivery.
    a->hook = [owner] { owner->RemoveAllTasks(); };
    log.clear();

    UITaskManager::UIActivatedCommand activated;
    manager.Dispatch(activated);
    // b is deleted without being served, and each task is deleted just once.
    EXPECT_EQ(Log({"a:activated", "a:~", "b:~"}), log);
    EXPECT_EQ(nullptr, manager.FindTask(2));
    EXPECT_EQ(0u, manager.GetEntryCount());
}

TEST_F(UITaskManagerTest, FindsTasksByKindInListOrder)
{
    // On an empty manager the search gives null or false and leaves the vector as it was.
    std::vector<UITask*> found;
    EXPECT_EQ(nullptr, manager.FindTask(2));
    EXPECT_FALSE(manager.FindTasks(2, found));
    EXPECT_TRUE(found.empty());

    LoggingTask* hover1 = Add("h1", 3);
    LoggingTask* button = Add("b", 2);
    LoggingTask* hover2 = Add("h2", 3);
    EXPECT_EQ(hover1, manager.FindTask(3));
    EXPECT_EQ(button, manager.FindTask(2));
    EXPECT_EQ(nullptr, manager.FindTask(1));

    // A vector that already has an entry shows that FindTasks appends and does not clear it.
    found.push_back(button);
    EXPECT_TRUE(manager.FindTasks(3, found));
    EXPECT_EQ(std::vector<UITask*>({button, hover1, hover2}), found);
}

TEST_F(UITaskManagerTest, IgnoresNullAndForeignTasks)
{
    manager.AddTask(nullptr);
    manager.RemoveTask(nullptr);
    LoggingTask* a = Add("a");
    // Lives on the stack and is never added, so it logs no start. RemoveTask must leave it alone,
    // since deleting it would be an error.
    LoggingTask stranger(log, "x");
    manager.RemoveTask(&stranger);
    EXPECT_EQ(std::vector<UITask*>({a}), Held());
    EXPECT_EQ(Log({"a:start"}), log);
}

TEST_F(UITaskManagerTest, DestructionDeletesTheTasksStillHeld)
{
    // Declared outside the block, so it can still take the entries written when the local manager
    // is destroyed.
    std::vector<std::string> ownLog;
    {
        UITaskManager local;
        local.AddTask(std::unique_ptr<UITask>(new LoggingTask(ownLog, "a")));
        local.AddTask(std::unique_ptr<UITask>(new LoggingTask(ownLog, "b")));
    }
    // The tasks are deleted in list order, each one once.
    EXPECT_EQ(Log({"a:start", "b:start", "a:~", "b:~"}), ownLog);
}

}  // namespace
