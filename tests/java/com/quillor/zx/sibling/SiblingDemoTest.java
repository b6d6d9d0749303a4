package com.quillor.zx.sibling;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import javax.crypto.Cipher;
import javax.crypto.spec.SecretKeySpec;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;

/** The example sibling library, loaded after libVokCommon.so as an application would. */
class SiblingDemoTest {
    private static final byte[] KEY = "0123456789abcdef".getBytes(StandardCharsets.US_ASCII);

    @BeforeAll
    static void loadLibraries() {
        Path build = Path.of(System.getProperty("vok.build.dir"));
        System.load(build.resolve("libVokCommon.so").toString());
        System.load(build.resolve("examples/sibling/libVokSiblingDemo.so").toString());
    }

    private static byte[] javaEncrypt(byte[] plain) throws Exception {
        Cipher cipher = Cipher.getInstance("AES/ECB/PKCS5Padding");
        cipher.init(Cipher.ENCRYPT_MODE, new SecretKeySpec(KEY, "AES"));
        return cipher.doFinal(plain);
    }

    @Test
    void sealsANoteThroughTheToolkit() throws Exception {
        byte[] body = "meet at noon".getBytes(StandardCharsets.UTF_8);
        long stamp = 1L << 40;
        SiblingDemo.Note note = new SiblingDemo.Note("<t>Plan \u00e9t\u00e9</t> details", stamp, body);
        note.setViews(2);
        SiblingDemo.TextBox title = new SiblingDemo.TextBox();
        SiblingDemo.IntBox views = new SiblingDemo.IntBox();
        SiblingDemo.BytesBox sealedBody = new SiblingDemo.BytesBox();
        List<Object> seals = new ArrayList<>();

        assertTrue(SiblingDemo.seal(note, KEY, title, views, sealedBody, seals));

        assertEquals("Plan \u00e9t\u00e9", title.value);
        assertEquals(3, note.getViews());
        assertEquals(3, views.value);
        assertTrue(note.isSealed());
        assertEquals(stamp + 1, note.getStamp());
        assertArrayEquals(javaEncrypt(body), sealedBody.value);
        assertEquals(1, seals.size());
        assertEquals(3, ((SiblingDemo.Seal) seals.get(0)).views);
    }

    @Test
    void refusesATextWithoutThePrefixAndChangesNothing() {
        SiblingDemo.Note note = new SiblingDemo.Note("Plan</t>", 5, new byte[] {1});
        SiblingDemo.TextBox title = new SiblingDemo.TextBox();
        List<Object> seals = new ArrayList<>();

        assertFalse(SiblingDemo.seal(note, KEY, title, new SiblingDemo.IntBox(),
                new SiblingDemo.BytesBox(), seals));

        assertNull(title.value);
        assertEquals(0, note.getViews());
        assertFalse(note.isSealed());
        assertTrue(seals.isEmpty());
    }

    /** An exception from a Java method the toolkit calls reaches the caller of the native. */
    @Test
    void aThrowingGetterIsThrownToTheCaller() {
        SiblingDemo.Note note = new SiblingDemo.Note("<t>x</t>", 0, new byte[] {1}) {
            @Override
            public int getViews() {
                throw new IllegalStateException("views unavailable");
            }
        };
        SiblingDemo.TextBox title = new SiblingDemo.TextBox();

        IllegalStateException thrown = assertThrows(IllegalStateException.class,
                () -> SiblingDemo.seal(note, KEY, title, new SiblingDemo.IntBox(),
                        new SiblingDemo.BytesBox(), new ArrayList<>()));

        assertEquals("views unavailable", thrown.getMessage());
        assertEquals("x", title.value);
        assertFalse(note.isSealed());
    }

    @Test
    void aListThatRefusesTheSealGivesFalse() {
        SiblingDemo.Note note = new SiblingDemo.Note("<t>x</t>", 0, new byte[] {1});
        List<Object> refusing = new ArrayList<>() {
            private static final long serialVersionUID = 1L;

            @Override
            public boolean add(Object element) {
                return false;
            }
        };

        assertFalse(SiblingDemo.seal(note, KEY, new SiblingDemo.TextBox(), new SiblingDemo.IntBox(),
                new SiblingDemo.BytesBox(), refusing));
        assertTrue(note.isSealed());
    }

    @Test
    void setsTheSharedLogLevel() {
        int before = SiblingDemo.swapLogLevel(5);
        try {
            assertEquals(5, SiblingDemo.swapLogLevel(5));
        } finally {
            SiblingDemo.swapLogLevel(before);
        }
    }
}
