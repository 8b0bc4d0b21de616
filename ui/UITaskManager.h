#pragma once
// Owns the live UI tasks and delivers each event, packaged as a command, to all
// of them in the order they were started. Deliveries may nest, and a task may
// remove itself or another task while one runs: removed entries stay null until
// the outermost delivery ends. It decides nothing about which tasks to start.
#include <cstddef>
#include <memory>
#include <vector>

#include "ui/UITask.h"

class KeyEventParameter;

class UITaskManager {
public:
    // One kind of event; made on the stack for a single delivery, which reaches
    // every task.
    class Command {
    public:
        virtual ~Command() {}
        virtual void Execute(UITask* task) = 0;
    };

    class MouseMoveCommand : public Command {
    public:
        void Execute(UITask* task) override { task->OnMouseMove(); }
    };
    class Button1DownCommand : public Command {
    public:
        void Execute(UITask* task) override { task->OnButton1Down(); }
    };
    class Button1UpCommand : public Command {
    public:
        void Execute(UITask* task) override { task->OnButton1Up(); }
    };
    class Button2DownCommand : public Command {
    public:
        void Execute(UITask* task) override { task->OnButton2Down(); }
    };
    class Button2UpCommand : public Command {
    public:
        void Execute(UITask* task) override { task->OnButton2Up(); }
    };
    class UIActivatedCommand : public Command {
    public:
        void Execute(UITask* task) override { task->OnUIActivated(); }
    };
    // The parameter is borrowed for the delivery.
    class KeyDownCommand : public Command {
    public:
        explicit KeyDownCommand(const KeyEventParameter* param) : param(param) {}
        void Execute(UITask* task) override { task->OnKeyDown(param); }

    private:
        const KeyEventParameter* param;
    };
    class KeyUpCommand : public Command {
    public:
        explicit KeyUpCommand(const KeyEventParameter* param) : param(param) {}
        void Execute(UITask* task) override { task->OnKeyUp(param); }

    private:
        const KeyEventParameter* param;
    };
    class TimerEventCommand : public Command {
    public:
        void Execute(UITask* task) override { task->OnTimer(); }
    };

    UITaskManager() : dispatchDepth(0) {}
    // Deletes every task still held.
    virtual ~UITaskManager();

    // Appends and starts the task; null is ignored.
    void AddTask(std::unique_ptr<UITask> task);
    // Deletes the task at once; a task not held (or null) changes nothing.
    void RemoveTask(UITask* task);
    void RemoveAllTasks();
    // A throwing task ends the delivery, the exception passes on, and the list is
    // still compacted.
    void Dispatch(Command& command);

    // The first task of that kind, or null.
    UITask* FindTask(int type) const;
    // Appends every task of that kind in list order; true if there was one.
    bool FindTasks(int type, std::vector<UITask*>& found) const;
    // List entries, counting those a running delivery has emptied.
    std::size_t GetEntryCount() const { return tasks.size(); }

    UITaskManager(const UITaskManager&) = delete;
    UITaskManager& operator=(const UITaskManager&) = delete;

private:
    void EndDispatch();

    // Null where a task was removed during a delivery.
    std::vector<std::unique_ptr<UITask>> tasks;
    int dispatchDepth;
};
