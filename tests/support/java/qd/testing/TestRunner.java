package qd.testing;

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;

/**
 * Runs the public no-argument methods named test* of each class named on the
 * command line, each on a fresh instance, and prints one line per case in
 * GoogleTest's manner. The exit status is 1 when a case failed or when a
 * class has no cases, so that a misspelt class name cannot pass.
 */
public final class TestRunner {
  private TestRunner() {}

  public static void main(String[] args) {
    int run = 0;
    List<String> failed = new ArrayList<>();
    for (String className : args) {
      Class<?> type;
      try {
        type = Class.forName(className);
      } catch (ClassNotFoundException e) {
        System.out.println("[  FAILED  ] " + className + ": no such class");
        failed.add(className);
        continue;
      }
      List<Method> cases = new ArrayList<>();
      for (Method m : type.getMethods()) {
        if (m.getName().startsWith("test") && m.getParameterCount() == 0
            && !Modifier.isStatic(m.getModifiers())) {
          cases.add(m);
        }
      }
      cases.sort(Comparator.comparing(Method::getName));
      if (cases.isEmpty()) {
        System.out.println("[  FAILED  ] " + className + ": no test methods");
        failed.add(className);
      }
      for (Method m : cases) {
        String name = type.getSimpleName() + "." + m.getName();
        System.out.println("[ RUN      ] " + name);
        run++;
        try {
          m.invoke(type.getDeclaredConstructor().newInstance());
          System.out.println("[       OK ] " + name);
        } catch (InvocationTargetException e) {
          report(name, e.getCause());
          failed.add(name);
        } catch (ReflectiveOperationException e) {
          report(name, e);
          failed.add(name);
        }
      }
    }
    System.out.println("[==========] " + run + " tests ran, " + failed.size() + " failed");
    for (String name : failed) {
      System.out.println("[  FAILED  ] " + name);
    }
    System.out.flush();
    System.exit(failed.isEmpty() ? 0 : 1);
  }

  private static void report(String name, Throwable cause) {
    System.out.println("Failure in " + name + ": " + cause);
    for (StackTraceElement frame : cause.getStackTrace()) {
      System.out.println("    at " + frame);
    }
    System.out.println("[  FAILED  ] " + name);
  }
}
