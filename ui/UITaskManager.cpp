/*
 * Keeps the tasks in one list and walks it by index for each event, while dispatchDepth counts the
 * walks in progress. A removal during a walk only empties the slot, and the empty slots are
 * squeezed out once the depth is back at 0. Searches can therefore meet null entries and skip
 * them.
 */
#include "ui/UITaskManager.h"

#include <algorithm>
#include <utility>

UITaskManager::~UITaskManager()
{
    RemoveAllTasks();
    tasks.clear();
}

void UITaskManager::AddTask(std::unique_ptr<UITask> task)
{
    if (task == nullptr) {
        return;
    }
    // The raw pointer is kept because the move empties task. Start runs once the task is in the
    // list, so it may look itself up or even remove itself; nothing here touches the task
    // afterwards.
    UITask* started = task.get();
    tasks.push_back(std::move(task));
    started->Start();
}

void UITaskManager::RemoveTask(UITask* task)
{
    if (task == nullptr) {
        return;
    }
    auto entry = std::find_if(tasks.begin(), tasks.end(),
                              [task](const std::unique_ptr<UITask>& held) { return held.get() == task; });
    if (entry == tasks.end()) {
        return;
    }
    // The entry is cleared before the delete so that a destructor reaching back
    // into the manager never finds the task half gone.
    std::unique_ptr<UITask> removed = std::move(*entry);
    if (dispatchDepth == 0) {
        tasks.erase(entry);
    }
}

void UITaskManager::RemoveAllTasks()
{
    for (size_t i = 0; i < tasks.size(); ++i) {
        std::unique_ptr<UITask> removed = std::move(tasks[i]);
    }
    if (dispatchDepth == 0) {
        tasks.clear();
    }
}

void UITaskManager::Dispatch(Command& command)
{
    ++dispatchDepth;
    try {
        // By index: the list may change under the walk.
        for (size_t i = 0; i < tasks.size(); ++i) {
            // The size is read anew on each turn, so a task added by a command gets this same
            // event.
            UITask* task = tasks[i].get();
            if (task != nullptr)
                command.Execute(task);
        }
    } catch (...) {
        EndDispatch();
        throw;
    }
    EndDispatch();
}

void UITaskManager::EndDispatch()
{
    --dispatchDepth;
    // An inner walk must leave the null slots alone: if the first of three tasks were erased while
    // running, the second would slide to index 0 and the outer walk, going on at 1, would miss it.
    if (dispatchDepth == 0) {
        tasks.erase(std::remove(tasks.begin(), tasks.end(), nullptr), tasks.end());
    }
}

UITask* UITaskManager::FindTask(int type) const
{
    for (const std::unique_ptr<UITask>& task : tasks) {
        if (task != nullptr && task->GetTaskType() == type) {
            return task.get();
        }
    }
    return nullptr;
}

bool UITaskManager::FindTasks(int type, std::vector<UITask*>& found) const
{
    bool any = false;
    for (const std::unique_ptr<UITask>& task : tasks) {
        if (task != nullptr && task->GetTaskType() == type) {
            found.push_back(task.get());
            any = true;
        }
    }
    return any;
}
