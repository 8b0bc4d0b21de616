#pragma once

#include <memory>
#include <new>

class Exception;

// Ends a caught exception through its own Delete(), so the static MemoryException
// survives being "deleted" like any other.
struct ExceptionDeleter {
    void operator()(Exception* e) const noexcept;
};

// The owner of a caught exception: wherever one is kept, passed on or reported
// after its catch, it is held by one of these, so no road leaks or ends it twice.
//   catch (Exception* raw) { ExceptionHolder<> e(raw); Report(*e); }
template <class T = Exception>
using ExceptionHolder = std::unique_ptr<T, ExceptionDeleter>;

// Root of every failure the program reports. Exceptions are created on the heap,
// thrown and caught as pointers, and ended with Delete(); they are never copied.
// An exception carries only its particulars and a fixed English technical text;
// the text the user reads is made elsewhere from the exception's class.

class Exception {
public:
    Exception();
    // Takes ownership of inner (may be null); it is Delete()d with this exception.
    explicit Exception(Exception* inner);
    virtual ~Exception();

    virtual const char* GetErrorMessage() const;
    virtual void Delete();

    Exception* GetInnerException() const { return inner.get(); }

    Exception(const Exception&) = delete;
    Exception& operator=(const Exception&) = delete;

private:
    // Ended through its Delete(), so a static one survives.
    ExceptionHolder<> inner;
};

// Lack of memory is reported through one static instance that lives for the whole
// run, so reporting it never allocates; its Delete() deliberately does nothing.
class MemoryException : public Exception {
public:
    static MemoryException* GetInstance();

    const char* GetErrorMessage() const override;
    void Delete() override;

private:
    MemoryException() = default;
    ~MemoryException() override = default;
};

inline void ExceptionDeleter::operator()(Exception* e) const noexcept
{
    if (e)
        e->Delete();
}

// The one shape of a guard: runs action and returns its result. A program
// exception or a lack of memory that it lets out goes to report, a callable
// taking the ExceptionHolder<>, and the result is then a value-initialized one.
// Anything else passes on.
template <class Action, class Report>
auto CatchException(Action action, Report report) -> decltype(action())
{
    try {
        return action();
    } catch (Exception* e) {
        report(ExceptionHolder<>(e));
    } catch (const std::bad_alloc&) {
        report(ExceptionHolder<>(MemoryException::GetInstance()));
    }
    return decltype(action())();
}
